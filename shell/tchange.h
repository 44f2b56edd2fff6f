#pragma once
// The default payout-rate window: the one row of table change in the working database, the baht paid per baht of
// a winning bet for each kind, and the two sheet rates. It closes itself 30 seconds after it opens.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace shell {

class Tmain;

class Tchange : public QWidget {
    Q_OBJECT
public:
    // The rates of the session's working file, captioned for its lottery variant.
    Tchange(const db::SessionContext& session, QWidget* parent);

    // Shows the one payout-rate window, making it on main's session when none is open.
    static Tchange* open(Tmain* main);

    std::array<QLabel*, 10> Label{}; // caption and rate of each kind, in db::BetKind order
    QComboBox* c1 = nullptr;          // the rate to change
    QLineEdit* e1 = nullptr;          // its new value
    QPushButton* Button1 = nullptr;   // "บันทึกค่า"
    QTimer* Timer1 = nullptr;         // 500 ms: shows a change made elsewhere
    QTimer* Timer2 = nullptr;         // 30 s after the window opens: closes it

    void c1Change(int index);
    void e1Click();
    void Button1Click();
    void Timer1Timer();
    void Timer2Timer();

    // The chosen item, 1 .. 12; 0 while none is chosen.
    int chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const db::SessionContext& session);
    // Reads change and sets the labels; the first stored rate that is no whole number, or empty. Throws DbError.
    QString refreshLabels();

    db::FileRef m_work;
    int m_chosen = 0;
    int m_variant = 0;
    bool m_inHandler = false;   // a box of Button1Click is open
    bool m_closePending = false; // Timer2 came while it was
    QString m_lastLogged;        // the timer logs a failure once, not every 500 ms
    ui::SingleInstance<Tchange> m_instance{this};
};

// The open payout-rate window, or nullptr.
Tchange* payoutRates();

// Opens the payout-rate window (one instance), or raises the open one.
void showPayoutRates(Tmain* main);

} // namespace shell
