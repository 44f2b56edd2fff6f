/*
 * Takes one folding run from list to finish: the first show arms a timer, the timer fills the list
 * and enables Start when there are rows, and Start copies the book, folds it and clears the list.
 * Both steps work through m_book. m_listed lets the show event load the list once per window, so
 * after a successful fold Start stays disabled until a new window is opened.
 */
#include "exchange/tinvert6tot.h"

#include "db/dataset.h"
#include "exchange/spreadengine.h"
#include "exchange/spreadwindows.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace exchange {

Tinvert6tot::Tinvert6tot(const QString& localConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Window), m_book(db::File::make(localConnectionString))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("กระจาย3ตัวบน6กลับ =5/6"));
    auto* layout = new QVBoxLayout(this);
    grid = totalsGrid(this);
    st1 = new QLabel(QStringLiteral("เลข"), this);
    st2 = new QLabel(QStringLiteral("จำนวน"), this);
    b1 = new QPushButton(QStringLiteral("Start"), this);
    b1->setEnabled(false);
    pg1 = new QProgressBar(this);
    pg2 = new QProgressBar(this);
    g1 = new QProgressBar(this);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, st1, st2, b1, pg1, pg2, g1})
        layout->addWidget(w);
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Tinvert6tot::Timer1Timer);
    connect(b1, &QPushButton::clicked, this, &Tinvert6tot::b1Click);
}

void Tinvert6tot::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_listed)
        Timer1->start();
}

void Tinvert6tot::Timer1Timer()
{
    Timer1->stop();
    // Set before the read, so a failed read is not tried again at the next show: the grid stays
    // empty and Start stays disabled.
    m_listed = 1;
    try {
        showTotals(grid, readTotals(m_book->currentConnection(), db::BetKind::H3));
    } catch (const db::DbError&) {
        grid->setRowCount(0);
        platform::dialogs().message(QStringLiteral("อ่านข้อมูลไม่ได้"), platform::BoxKind::Error);
    }
    b1->setEnabled(grid->rowCount() > 0);
}

void Tinvert6tot::b1Click()
{
    try {
        // A false result leaves before anything is folded; the list and Start stay as they were,
        // ready for another press.
        if (!shell::PreOperationCopy(QStringLiteral("T"), db::filePathOf(m_book->connectionString())))
            return;
        int inSet = 0;
        runFold(
            m_book->currentConnection(),
            [this](int percent) {
                pg1->setValue(percent);
                g1->setValue(percent);
            },
            [this, &inSet](const QString& num, double total) {
                // Counts the reported arrangements from 1 to 6 and round again. The first moves
                // the bar to 20, the fifth to 100 and the sixth back to 0, so the bar is empty
                // between sets.
                inSet = inSet % 6 + 1;
                pg2->setValue(inSet == 6 ? 0 : inSet * 20);
                st1->setText(num);
                st2->setText(db::Dataset::asText(total));
            });
    } catch (const db::DbError&) {
        platform::dialogs().message(QStringLiteral("กระจาย3ตัวบนไม่สำเร็จ ข้อมูลยังเหมือนเดิม"), platform::BoxKind::Error);
        return;
    }
    grid->setRowCount(0);
    b1->setEnabled(false);
    platform::dialogs().message(QStringLiteral("กระจาย3ตัวบน เรียบร้อย"), platform::BoxKind::Information);
    emit bookChanged();
}

} // namespace exchange
