#pragma once
// The two choosers of totals by number: Tselectcus ("แสดงยอดแยกตามชื่อ") for one customer, alone or with its
// sheets, over all kinds or one; Tallinput for the whole book, everything entered or what remains after the cuts,
// over all kinds or one group. Each reads the totals when a choice is made and prints them on "แสดงผล".
#include "accounts/bynumberengine.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTimer;

namespace accounts {

// The show button waits five ticks of a second after each fill before it can be pressed.
class FillPause : public QObject {
    Q_OBJECT
public:
    FillPause(QPushButton* show, QProgressBar* bar, QObject* parent);
    void restart();
    // One tick: the count on the bar; the fifth enables the button and stops.
    void tick();
    QTimer* timer() const { return m_timer; }

signals:
    void done();

private:
    QPushButton* m_show;
    QProgressBar* m_bar;
    QTimer* m_timer;
    int m_count = 0;
};

class Tselectcus : public QDialog {
    Q_OBJECT
public:
    explicit Tselectcus(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tselectcus* instance() { return ui::SingleInstance<Tselectcus>::instance(); }

    QComboBox* dbc1 = nullptr; // customers
    QComboBox* c1 = nullptr;   // kinds
    QCheckBox* cb1 = nullptr;  // "รวมทุกแผ่น"
    QPushButton* Button1 = nullptr; // "แสดงผล"
    QPushButton* BitBtn1 = nullptr; // "เริ่มต้นใหม่"
    QProgressBar* pg = nullptr;
    FillPause* pause() const { return m_pause; }
    const NumberTotals& totals() const { return m_totals; }

    void c1Change(int index);
    void cb1Click(bool checked);
    // A customer chosen (picked, or typed and Enter).
    void dbc1Click(const QString& name);
    void Button1Click();
    void BitBtn1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const db::SessionContext& m_session;
    db::FileRef m_work;
    int m_kind = 0;
    bool m_oneKind = false;
    QString m_customer;
    NumberTotals m_totals;
    FillPause* m_pause = nullptr;
    ui::SingleInstance<Tselectcus> m_instance{this};
};

class Tallinput : public QDialog {
    Q_OBJECT
public:
    Tallinput(const db::SessionContext& session, Book book, QWidget* parent = nullptr);
    static Tallinput* instance() { return ui::SingleInstance<Tallinput>::instance(); }

    QComboBox* c1 = nullptr;
    QPushButton* Button1 = nullptr; // "แสดงผล"
    QProgressBar* pg = nullptr;
    FillPause* pause() const { return m_pause; }
    const NumberTotals& totals() const { return m_totals; }
    Book book() const { return m_book; }

    void c1Change(int index);
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    db::FileRef m_work;
    Book m_book;
    int m_group = 0;
    NumberTotals m_totals;
    FillPause* m_pause = nullptr;
    ui::SingleInstance<Tallinput> m_instance{this};
};

} // namespace accounts
