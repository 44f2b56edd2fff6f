#pragma once
// The discount statements: Tperst builds the statement of all customers and prints it (Tfmcutper) three seconds
// after it shows, then goes; Tperst2 ("แสดงยอดบัญชีรวมแบบแยกชื่อ") builds it a second after it shows and prints the
// account of each customer chosen from its list (Tcheckrebycus2). Each window keeps the statement it built.
#include "accounts/statementengine.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QDialog>

class QComboBox;
class QProgressBar;
class QTimer;

namespace accounts {

class Tperst : public QDialog {
    Q_OBJECT
public:
    explicit Tperst(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tperst* instance() { return ui::SingleInstance<Tperst>::instance(); }

    QProgressBar* pg = nullptr;
    QTimer* Timer1 = nullptr;
    const CustomerStatement& statement() const { return m_statement; }

    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::FileRef m_work;
    int m_variant = 0;
    int m_ticks = 0;
    CustomerStatement m_statement;
    ui::SingleInstance<Tperst> m_instance{this};
};

class Tperst2 : public QDialog {
    Q_OBJECT
public:
    explicit Tperst2(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tperst2* instance() { return ui::SingleInstance<Tperst2>::instance(); }

    QComboBox* c1 = nullptr;
    QProgressBar* pg = nullptr;
    QTimer* Timer2 = nullptr;
    const CustomerStatement& statement() const { return m_statement; }

    // The first tick: the statement built, the list enabled.
    void Timer2Timer();
    // A customer chosen (picked, or typed and Enter): the account report.
    void c1Change(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    db::FileRef m_work;
    int m_variant = 0;
    CustomerStatement m_statement;
    ui::SingleInstance<Tperst2> m_instance{this};
};

} // namespace accounts
