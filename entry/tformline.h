#pragma once
// "เพิ่มข้อมูลจากโปรแกรม Line": customers' chat lines ("815-150/600/200"), pasted or loaded into the memo, fed
// one per timer tick into the entry session, which writes each through the Line-input writer (mode 244) while an
// entry form is open; the form follows. Lines that make no bet are listed instead, and the closing message counts both.
#include "db/connection.h"
#include "ui/enabledtimer.h"
#include "ui/singleinstance.h"
#include "writers/chatline.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace shell {
class Tmain;
}

namespace entry {

using ui::EnabledTimer;

class Session;

class Tformline : public QWidget {
    Q_OBJECT
public:
    // A window of the main window's: it goes with it, and works on its files.
    explicit Tformline(shell::Tmain* main);
    ~Tformline() override;

    static Tformline* instance() { return ui::SingleInstance<Tformline>::instance(); }
    // The menu command line1: mode 244 and no name prompt on the entry form, then this window.
    static void line1Click(shell::Tmain* main);

    void FormShow();
    void FormClose();
    void bt2Click();     // "เพิ่มข้อมูลลงตาราง": the import starts
    void Timer1Timer();  // one line
    void Button3Click(); // "Reset"
    void Button4Click(); // "ตรวจสอบ"
    void Button5Click(); // "LoadTxt"
    void Button1Click(); // "SaveTxt"
    void Button6Click(); // "Past"
    void tbChange();
    void me1Change();
    void f2cClick();
    void cbtlClick();

    // The amount order of the lines: the one the lines fed so far stated (writers::chatline::statedOrder), else the
    // one the box chooses.
    writers::chatline::AmountOrder amountOrder() const;
    // Memo lines, a last empty line not counted.
    int lineCount() const;

    QPlainTextEdit* me1;
    QLineEdit *strtext, *nump, *n1, *n2, *n3; // the line and its split: number, top, tod, bottom
    QLabel *Label1, *Label2, *Label7;         // delay, line count or import index, amount order
    QPlainTextEdit* refusedLines;             // the lines of the latest import that wrote nothing, with why
    QProgressBar* pg1;
    QSlider* tb; // "Delay Time"
    QPushButton *bt2, *Button1, *Button3, *Button4, *Button5, *Button6;
    QCheckBox *f2c, *cbtl;
    ui::EnabledTimer* Timer1;
    int ImportLineIndex = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // me1KeyDown: the up and down arrows show ImportLineIndex in Label2.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    QString lineAt(int i) const;
    // The split of a line into the display fields, as the writer reads it.
    void showLine(const QString& line);
    void showCaretLine();
    // Label7: the amount order of the box.
    void showOrder();
    void HighlightImportLine(int i);
    // One line through the session's Line-input mode; false when it was refused or its write failed (and said
    // why).
    bool feed(const QString& line);
    // Ends the import: the timer off, the counts shown (why: the message before them; empty for a finished run).
    void endImport(const QString& why);
    QString counts() const;
    // While lines are fed the memo and what changes it are locked: a change would feed its lines from the top
    // again, betting the lines already written twice.
    void setImporting(bool on);

    shell::Tmain* m_main;
    // Gone with the main window's context, which may go before this window.
    QPointer<Session> m_session;
    db::FileRef m_local, m_working;
    bool m_shown = false;
    int m_written = 0;
    std::optional<writers::chatline::AmountOrder> m_statedOrder;
    QStringList m_refused; // line and reason
    ui::SingleInstance<Tformline> m_instance{this};
};

// The order of three-amount chat lines for the Line-input writer: the open import window's box, else backc.back24
// of the local file (unreadable: top/tod/bottom).
bool chatBottomBeforeTod(const db::FileRef& local);

// The main menu's chat-line items (line1, Linegen1) and their windows' share of resetProgramState().
void registerChatLines();

} // namespace entry
