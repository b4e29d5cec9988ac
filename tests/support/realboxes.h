// Message boxes that come for real while a test drives the windows (Qt's own questions, which no
// scripted responder answers): each is noted by its text and shut, so that no test waits on one.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace twtest {

class RealBoxes {
public:
    RealBoxes()
    {
        look_.setInterval(100);
        QObject::connect(&look_, &QTimer::timeout, [this] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(m->text().toStdString());
                m->reject();
            }
        });
        look_.start();
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    std::vector<std::string> texts;

private:
    QTimer look_;
};

}  // namespace twtest
