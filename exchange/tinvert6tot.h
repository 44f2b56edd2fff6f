#pragma once
// "กระจาย3ตัวบน6กลับ =5/6": the fold of full six-arrangement 3-top sets into tod bets (runFold), on the local book,
// after the safety copy "T". The list of 3-top totals shows two seconds after the window shows; Start folds the book
// as it stands then.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace exchange {

class Tinvert6tot : public QWidget {
    Q_OBJECT
public:
    explicit Tinvert6tot(const QString& localConnectionString, QWidget* parent = nullptr);
    static Tinvert6tot* instance() { return ui::SingleInstance<Tinvert6tot>::instance(); }

    QTableWidget* grid = nullptr;
    QPushButton* b1 = nullptr;
    QProgressBar* pg1 = nullptr; // the list
    QProgressBar* pg2 = nullptr; // the set in hand
    QProgressBar* g1 = nullptr;  // mirrors pg1
    QLabel* st1 = nullptr;       // the arrangement written
    QLabel* st2 = nullptr;       // its total
    QTimer* Timer1 = nullptr;    // 2,000 ms, once: the list shows

    void Timer1Timer();
    void b1Click();

signals:
    void bookChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::FileRef m_book;
    int m_listed = 0;
    ui::SingleInstance<Tinvert6tot> m_instance{this};
};

} // namespace exchange
