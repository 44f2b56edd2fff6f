#include "entry/hundredpanel.h"

#include "entry/totalsmodel.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

namespace entry {

namespace {

const QColor kMoneyGreen(192, 220, 192);

} // namespace

HundredPanel::HundredPanel(const TotalsModel& model, QWidget* parent) : QFrame(parent), m_model(model)
{
    static_assert(std::tuple_size_v<decltype(grids)> == TotalsModel::HundredPages);
    setObjectName(QStringLiteral("Panel7"));
    setAutoFillBackground(true);
    for (int i = 0; i < TotalsModel::HundredPages; ++i) {
        auto* m = new QStandardItemModel(0, 2, this);
        m->setHorizontalHeaderLabels({QStringLiteral("เลข"), QStringLiteral("จำนวน")});
        auto* g = new QTableView(this);
        g->setObjectName(QStringLiteral("DBGrid%1").arg(12 + i));
        g->setGeometry(1 + i * 91, 2, 90, 380);
        g->setModel(m);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->setDefaultSectionSize(20);
        // Number and amount side by side without scroll bars: no row numbers, the number column as wide as two
        // digits or its caption, the amount the rest.
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        g->setColumnWidth(0, std::max(g->horizontalHeader()->sectionSizeHint(0),
                                      g->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12));
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grids[i] = g;
    }
    connect(&m_model, &TotalsModel::hundredPanelChanged, this, &HundredPanel::showPages);
}

void HundredPanel::showPages()
{
    for (int i = 0; i < TotalsModel::HundredPages; ++i) {
        const TotalsModel::HundredPage& page = m_model.hundredPage(i);
        auto* m = static_cast<QStandardItemModel*>(grids[i]->model());
        // The page keeps its numbers: every two seconds only a changed amount or mark is repainted.
        if (m->rowCount() != page.size())
            m->setRowCount(0);
        for (int row = 0; row < page.size(); ++row) {
            const QString& num = page[row].num;
            const QString& amount = page[row].amount;
            // A row over the limit is red; the num column stays money-green.
            const QBrush mark = page[row].over ? QBrush(Qt::red) : QBrush();
            if (row == m->rowCount()) {
                auto* n = new QStandardItem(num);
                n->setBackground(kMoneyGreen);
                auto* a = new QStandardItem(amount);
                a->setBackground(mark);
                m->appendRow({n, a});
                continue;
            }
            QStandardItem* n = m->item(row, 0);
            QStandardItem* a = m->item(row, 1);
            if (n->text() != num)
                n->setText(num);
            if (a->text() != amount)
                a->setText(amount);
            if (a->background() != mark)
                a->setBackground(mark);
        }
    }
}

} // namespace entry
