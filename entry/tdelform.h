#pragma once
// "เมนูลบข้อมูล": deletes bets picked in the bet grid from the current book (tball) and their entered
// twins (tballcus): one number of one entry, every bet of one entry time, the picked row to the end, or a picked
// range. A tball row's twin is found by its content, never by its place in tballcus. One deletion per opening.
#include "entry/bookstore.h"
#include "ui/singleinstance.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <QVector>
#include <QWidget>

class QPushButton;
class QRadioButton;
class QTimer;

namespace entry {

class BookGrids;

class Tdelform : public QWidget {
    Q_OBJECT
public:
    // Opens the one dialog over the grids (stays on top).
    static Tdelform* open(BookGrids& grids);
    static Tdelform* instance();

    QRadioButton* r1 = nullptr; // one number of the entry
    QRadioButton* r2 = nullptr; // every number of the entry time
    QRadioButton* r3 = nullptr; // from the picked row to the last
    QRadioButton* r4 = nullptr; // the picked range
    QPushButton* Button1 = nullptr; // "ลบข้อมูล"
    QTimer* Timer1 = nullptr; // every second: the marks and captions
    QTimer* Timer2 = nullptr; // one second after closing: the window goes

    void Timer1Timer();
    void Button1Click();
    void Timer2Timer();

protected:
    void closeEvent(QCloseEvent* e) override; // FormClose

private:
    explicit Tdelform(BookGrids& grids);
    void FormCreate();
    void FormClose();
    QString currentTi2() const;
    // The grid rows of record numbers from .. to (1-based, ends included).
    QVector<BetGridRow> gridRows(int from, int to) const;
    // Runs one deletion on the bets file after the safety copy; false when it failed (and said so).
    bool run(const std::function<DeletedRows(const std::shared_ptr<db::Connection>&)>& deletion, DeletedRows* deleted);
    QPointer<BookGrids> m_grids;
    ui::SingleInstance<Tdelform> m_instance{this};
};

// "ลบข้อมูลเรียบร้อย" with how many rows went from each table.
QString deletedText(const QString& done, const DeletedRows& deleted);

} // namespace entry
