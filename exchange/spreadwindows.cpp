/*
 * Shows the totals of one source kind and starts the spread of that kind over another. The
 * constructor builds just the controls its kind needs and leaves the other widget pointers null,
 * then FormCreate fills them from the book. b1Click gathers the options, has the safety copy made,
 * calls runSpread and empties the grid. The grid is a picture of the book at opening time; the run
 * reads the totals anew, so the two can differ.
 */
#include "exchange/spreadwindows.h"

#include "db/dataset.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace exchange {

namespace {

// The promise that the data is unchanged rests on runSpread committing only once, after its last
// write.
const QString kFailed = QStringLiteral("กระจายตัวเลขไม่สำเร็จ ข้อมูลยังเหมือนเดิม");

// Decides on the margin controls, the loading of the margin and its check before a run, so all
// three stay in step. marginColumn has columns for just these two windows.
bool hasMargin(Spread w) { return w == Spread::TodToTop || w == Spread::TwoTopToTop; }

} // namespace

QTableWidget* totalsGrid(QWidget* parent)
{
    // Cells cannot be edited, so they keep what showTotals wrote; b1Click reads the last row back
    // from its text.
    auto* g = new QTableWidget(0, 2, parent);
    g->setHorizontalHeaderLabels({QStringLiteral("เลข"), QStringLiteral("จำนวน")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

void showTotals(QTableWidget* grid, const QVector<NumberTotal>& totals)
{
    grid->setRowCount(totals.size());
    for (int i = 0; i < totals.size(); ++i) {
        // The grid owns its items and deletes the old one when a cell is set again, so filling it
        // repeatedly does not leak.
        grid->setItem(i, 0, new QTableWidgetItem(totals[i].num));
        grid->setItem(i, 1, new QTableWidgetItem(db::Dataset::asText(totals[i].total)));
    }
}

SpreadWindow::SpreadWindow(Spread which, const QString& localConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Window), m_which(which), m_book(db::File::make(localConnectionString))
{
    // Closing destroys the window, so opening it again builds a new one with fresh totals.
    setAttribute(Qt::WA_DeleteOnClose);
    const SpreadInfo& info = spreadInfo(which);
    setWindowTitle(info.caption);
    auto* layout = new QVBoxLayout(this);
    grid = totalsGrid(this);
    layout->addWidget(grid);
    if (which == Spread::TodToTop) {
        c1 = new QCheckBox(QStringLiteral("กระจายเฉพาะเลข3ประตู"), this);
        layout->addWidget(c1);
    }
    if (hasMargin(which)) {
        auto* row = new QHBoxLayout;
        BitBtn1 = new QPushButton(QStringLiteral("ตั้งค่า%ส่วนต่าง"), this);
        st1 = new QLabel(this);
        row->addWidget(BitBtn1);
        row->addWidget(st1);
        layout->addLayout(row);
        connect(BitBtn1, &QPushButton::clicked, this, &SpreadWindow::BitBtn1Click);
    }
    if (which == Spread::RunTopToTop) {
        auto* r2 = new QGroupBox(QStringLiteral("เลือกวิธีการคำนวณ"), this);
        auto* box = new QVBoxLayout(r2);
        // Both buttons have the group box as parent, which makes them exclude each other. Full
        // amount is the choice at the start.
        r2Full = new QRadioButton(QStringLiteral("คิดเต็มจำนวน"), r2);
        r2Deduct = new QRadioButton(QStringLiteral("หัก%ส่วนลด"), r2);
        r2Full->setChecked(true);
        box->addWidget(r2Full);
        box->addWidget(r2Deduct);
        layout->addWidget(r2);
        sst2 = new QLabel(this);
        sst3 = new QLabel(this);
        layout->addWidget(sst2);
        layout->addWidget(sst3);
        grid2 = new QTableWidget(0, 1, this);
        grid2->setHorizontalHeaderLabels({QStringLiteral("เลข")});
        grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(grid2);
    }
    b1 = new QPushButton(info.startCaption, this);
    layout->addWidget(b1);
    if (info.startCaption == QLatin1String("Start")) {
        pg1 = new QProgressBar(this);
        layout->addWidget(pg1);
    }
    connect(b1, &QPushButton::clicked, this, &SpreadWindow::b1Click);
    // Comes last because it writes into grid, st1, sst2 and grid2, which have to exist by then.
    FormCreate();
}

void SpreadWindow::FormCreate()
{
    try {
        db::Connection& c = m_book->currentConnection();
        showTotals(grid, readTotals(c, spreadInfo(m_which).source));
        if (hasMargin(m_which)) {
            // Kept as the stored text, even if it is no valid number; b1Click checks it before a
            // run.
            m_margin = storedMargin(c, m_which);
            showMarginText();
        }
        if (m_which == Spread::RunTopToTop) {
            m_discount = runningTopDiscount(c);
            sst2->setText(QStringLiteral("ส่วนลด= %1%").arg(m_discount));
            grid2->setRowCount(1000);
            for (int i = 0; i < 1000; ++i)
                grid2->setItem(i, 0, new QTableWidgetItem(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))));
        }
    } catch (const db::DbError&) {
        grid->setRowCount(0);
        platform::dialogs().message(QStringLiteral("อ่านข้อมูลไม่ได้"), platform::BoxKind::Error);
    }
}

void SpreadWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // An empty grid, whether from a book without such bets, a failed read or a finished run, keeps
    // the button disabled each time the window is shown.
    b1->setEnabled(grid->rowCount() > 0);
}

void SpreadWindow::showMarginText() { st1->setText(QStringLiteral("ส่วนต่างในการกระจายเลข=%1%").arg(m_margin)); }

void SpreadWindow::BitBtn1Click()
{
    const std::optional<QString> typed = platform::dialogs().inputOrCancel(
        QStringLiteral("ป้อน%ส่วนต่างในการกระจายเลขที่ต้องการ"), QStringLiteral("ป้อน%ที่ต้องการ"), QStringLiteral("20"));
    if (!typed)
        return; // Cancel keeps the stored margin
    try {
        // Throws for text that marginOf does not take, so the dereference on the next line has a
        // value. m_margin changes only after the store went through, which keeps the label and the
        // next run in line with the book.
        storeMargin(m_book->currentConnection(), m_which, *typed);
        m_margin = QString::number(*marginOf(*typed));
        showMarginText();
    } catch (const SpreadRefused& e) {
        // SpreadRefused derives from DbError, so it has to be caught first or its own text would
        // be lost.
        platform::dialogs().refuse(e.text());
    } catch (const db::DbError&) {
        platform::dialogs().message(QStringLiteral("บันทึกส่วนต่างไม่ได้"), platform::BoxKind::Error);
    }
}

void SpreadWindow::b1Click()
{
    const SpreadInfo& info = spreadInfo(m_which);
    SpreadOptions options;
    if (hasMargin(m_which)) {
        const std::optional<int> m = marginOf(m_margin);
        if (!m) {
            platform::dialogs().refuse(QStringLiteral("ส่วนต่างในการกระจายเลข \"%1\" ไม่ใช่จำนวนเต็มตั้งแต่ 0 ขึ้นไป "
                                                      "กรุณาตั้งค่า%ส่วนต่างก่อน")
                                           .arg(m_margin));
            return;
        }
        options.margin = *m;
    }
    // c1 and r2Deduct are null in the windows without them, which reads as false.
    options.threeWayOnly = c1 && c1->isChecked();
    options.discount = m_discount;
    options.deductDiscount = r2Deduct && r2Deduct->isChecked();
    try {
        // The copy is made before the run writes; when it reports false, nothing has been spread
        // and the list stays for another try.
        if (!shell::PreOperationCopy(info.safetyLetter, db::filePathOf(m_book->connectionString())))
            return;
        runSpread(m_book->currentConnection(), m_which, options, [this](int percent) {
            if (pg1)
                pg1->setValue(percent);
        });
    } catch (const SpreadRefused& e) {
        platform::dialogs().refuse(e.text());
        return;
    } catch (const db::DbError&) {
        platform::dialogs().message(kFailed, platform::BoxKind::Error);
        return;
    }
    // Works from the last row of the grid, so it must run before the grid is emptied. It takes the
    // total shown at opening and the options of the run: 1000 without the discount shows 4.
    // value(0) gives an amount of 0 if there are no targets.
    if (m_which == Spread::RunTopToTop && grid->rowCount() > 0)
        sst3->setText(QStringLiteral("คำนวณได้ตัวละ %1 บาท")
                          .arg(db::Dataset::asText(
                              spreadTargets(m_which, grid->item(grid->rowCount() - 1, 0)->text(),
                                            grid->item(grid->rowCount() - 1, 1)->text().toDouble(), options)
                                  .value(0)
                                  .amount)));
    // The list was spread: it stays empty until the window is opened again.
    grid->setRowCount(0);
    b1->setEnabled(false);
    platform::dialogs().message(info.finished, platform::BoxKind::Information, platform::Buttons::Ok);
    // Reached only after a committed run, as each refusal or failure returns earlier.
    emit bookChanged();
}

} // namespace exchange
