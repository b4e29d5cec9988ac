/*
 * Builds the About dialog: a 64-pixel picture painted in code, the program's title in a larger
 * bold font, the version text, and a Continue button that accepts the dialog. The picture sits at
 * the top left beside the texts, with the button aligned right below them. showabout builds the
 * dialog on the stack with the given owner as parent and passes it to showmodal.
 */
#include "mainwindow/frmabout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/portal.h"

namespace tw {

namespace {

// The program's picture: a grade book with a check mark.
QPixmap programpicture()
{
    QPixmap pm(64, 64);
    // The pixmap starts transparent so the corners outside the rounded cover stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 80, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(6, 4, 52, 56, 6, 6);
    p.setBrush(Qt::white);
    // The white page lies inside the blue cover, which leaves a border of 6 to 8 pixels.
    p.drawRect(14, 10, 38, 44);
    p.setPen(QPen(QColor(30, 80, 140), 2));
    // Ruled lines are drawn at y = 18, 26, 34 and 42; 50 fails the test, so there are four.
    for (int y = 18; y < 50; y += 8) {
        p.drawLine(18, y, 48, y);
    }
    // The check mark is drawn last so it covers the ruled lines, and the round caps join its two
    // strokes at (30,44).
    p.setPen(QPen(QColor(0, 140, 60), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(22, 34, 30, 44);
    p.drawLine(30, 44, 46, 22);
    return pm;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : PortalDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tallwick"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(programpicture());
    auto* title = new QLabel(QStringLiteral("Tallwick"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    // The size is scaled from the current font, so a 9-point font becomes 14.4 points.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    auto* version = new QLabel(QString::fromLatin1(versiontext), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* cont = new QPushButton(QStringLiteral("C&ontinue"), this);
    cont->setObjectName(QStringLiteral("continue"));
    cont->setDefault(true);
    connect(cont, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(cont, 0, Qt::AlignRight);
}

void showabout(QWidget* owner)
{
    // The dialog lives on the stack, so it is destroyed when showabout returns.
    frmAbout box(owner);
    showmodal(box);
}

}  // namespace tw
