// The report selection portal "Printer Portal": the report, its students, title or period,
// types, months and options; Preview and Print start a run.
#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <QWidget>
#include <array>
#include <vector>

#include "core/classwatch.h"
#include "reportui/dispatch.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace tw {

class DateBox;

class frmprintall : public QWidget, public ClassWatcher {
    Q_OBJECT
public:
    explicit frmprintall(QWidget* parent = nullptr);

    // The option record of the controls as they stand now.
    ReportChoice choice() const;
    int slot() const { return watchedslot(); }
    // Closes with its class.
    void closenow() override
    {
        classclosing_ = true;
        close();
    }
    // Its class changed behind it: the lists, the month range and the name options show the
    // class as it is now, what was chosen and ticked kept by identity.
    void classchanged() override;

    // Public procedures of the portal.
    void fillstudents();
    // The lists (titles, periods, types, students) as the class is now, their choices kept.
    void follow();

    QTabBar* TabStrip1 = nullptr;
    QGroupBox* framecontrol[4] = {};
    // Full Class
    QRadioButton *allgrades, *missing, *rollbook, *rollbookTitle, *allatt, *attfullone, *onegrade,
        *allattsumm;
    // Individual Student(s)
    QRadioButton *allgrades1, *missing1, *oneatt, *gradesummary, *sumatt;
    // Class Roster/Supp. Info.
    QRadioButton *Option1, *Option5, *Option2, *Option3, *Option4;
    // Computed Average
    QRadioButton *fullclass, *onestudent, *sumgrades;
    QLabel* labelclass = nullptr;
    // Full Class sub-frames
    QGroupBox *Title, *FrameAtt, *sort, *sorttype, *ttype, *date_range, *Frame4, *attcom, *sortgrade;
    QListWidget *lstatt, *lsttitle, *List4;
    QLineEdit *startmonth, *strtyear, *endmonth, *enyear;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QRadioButton *sort_None, *all_date, *some_date, *all_type, *some_type;
    DateBox *datestart, *dateend;
    QCheckBox *printcode, *attendance, *comments;
    QRadioButton *highlow, *lowhigh, *none;
    // Individual Student(s) and Computed Average
    QGroupBox *frame2and4, *Frame3, *onesort, *ttype1, *nameframe;
    QCheckBox *school, *teacher, *attendance1, *comment1, *parentsig, *overallcomment;
    QLineEdit* overall = nullptr;
    QRadioButton *sort1, *sort2, *sort3;
    QListWidget* List3 = nullptr;
    QTreeWidget* lstName = nullptr;
    // Always present
    QGroupBox *framebuttons, *roll;
    QPushButton *cancel, *prints, *preview, *choose, *clear;
    QRadioButton *rollid, *rollidname, *rollname, *rollboth;
    // Work controls
    QListWidget *List2, *ttypelist;
    QLineEdit* textdate = nullptr;

    Integer savednameid = 68;
    bool loadingflag = false;
    Integer firstmonth = 0, firstyear = 0, lastmonth = 0, lastyear = 0;
    // The month range chosen: what the boxes show, what the arrows step from and what a run prints.
    Integer frommonth = 0, fromyear = 0, tomonth = 0, toyear = 0;
    int helptopic = 440;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    // Each tab's controls, in the files of the tabs.
    void buildfull(QVBoxLayout* left);
    void buildstudents(QVBoxLayout* left);
    void buildroster(QVBoxLayout* left);
    void buildaverage(QVBoxLayout* left);
    void buildlist(QVBoxLayout* left, QVBoxLayout* right);  // the student list and its options
    // A tab's frame of options, made in the left column; a click on an option runs `click`. An
    // entry without a button is a label.
    struct OptionMade {
        QRadioButton** b;
        const char* name;
        const char* caption;
    };
    void optionframe(int tab, const char* caption, QVBoxLayout* left,
                     std::initializer_list<OptionMade> options, void (frmprintall::*click)(QRadioButton*));
    void load();
    void tabclick();
    void hideframes();
    void resetfull();
    void setshow(bool flag);
    void fullclick(QRadioButton* o);
    void studentclick(QRadioButton* o);
    void rosterclick(QRadioButton* o);
    void averageclick(QRadioButton* o);
    void sorttypeclick(QRadioButton* o);
    void usedtypes();  // the types the class's titles use, in both type lists
    void loadtitles();
    void fillatt();
    void fillstudents(bool checks);
    void followstudents();
    QStringList columnsof(const StudentRec& s) const;
    static QStringList textsof(const QTreeWidgetItem* item);
    void alltypes(QListWidget* list);
    void showmonths();
    // The class's first and last attendance months; the range chosen kept within them.
    void followmonths();
    // The options whose data the class lacks are off (titles, periods, days).
    void enableoptions();
    void startarrows();
    void endarrows();
    void setlistcolour(bool grey);
    static bool hasbox(const QTreeWidgetItem* item);
    void setticks(Qt::CheckState state);
    void clearticks();
    void onpreview();
    void onprint();
    bool bound();  // false (and closed) when the portal's class is gone
    // Runs a step that may sort the roster; the class's windows are told when the order changed.
    void sorting(const std::function<void()>& step);
    void setbuttons();

    // The name options show the display mode in force (as they show it, they do not set it).
    void showmode();
    bool averagestab() const;  // the Computed Average tab is shown
    // The options of tab `tab` (1..4) and the report each prints.
    struct TabOption {
        QRadioButton* b;
        Integer code;
    };
    std::vector<TabOption> taboptions(int tab) const;
    // The tab chooses its option anew, as on opening; the students ticked stay ticked.
    void rechoose();

    std::vector<StudentKey> liststudents_;  // the student of each list item, by record
    Integer ownmode_ = 0;    // the display mode this portal set last (0: the mode in force is not its)
    bool showingmode_ = false;
    bool classclosing_ = false;  // it closes with its class
    std::array<bool, 3> hasdata_{};  // the class had titles, periods, days when last looked at
};

}  // namespace tw
