#pragma once
// What the account windows share: the one error message of a failed read or write, the ten-item kind list, a
// read-only grid model over rows, and the customer box.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "report/report.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <utility>

class QComboBox;
class QGridLayout;

namespace accounts {

// A read or write that failed: one clear Thai message (the technical text goes to the log, never to the clerk), as
// the prize windows say it.
void showDbError(const db::DbError& e);

// The ten items of a kind list (h3 t3 l3 h2 l2 t2 h1 l1 h4 h5) as lotteryVariant names them: variant 1 shows the
// heads ("หัว2ตัว" sixth, "หัว3ตัวโต๊ด" and "หัว3ตัว" last), variant 2 "2ตัวX" sixth.
QStringList kindListItems(int lotteryVariant);

// Fills an editable customer box with the customers of the working file in the session's order and shows
// placeholder; a failure is shown and leaves the box empty.
void fillCustomerBox(QComboBox* box, const db::SessionContext& session, db::SessionContext::Sheets sheets,
                     const QString& placeholder);

// The first two rows of a by-customer window: "เลือกชื่อที่ต้องการ" with an editable customer box (dbc1) and
// "เลือกชนิดเลข" with the kind list (c1), its placeholder "รวม" standing for every kind: the two boxes, left empty.
std::pair<QComboBox*, QComboBox*> addCustomerAndKindRows(QGridLayout* layout, int lotteryVariant);

// Rows shown in a grid, read-only, under the given column titles (one per field).
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RowsModel(QStringList fields, QStringList titles, QObject* parent = nullptr);
    void setRows(report::Rows rows);
    const report::Rows& rows() const { return m_rows; }
    // Background colours of the column titles, by column (none: the style's).
    void setTitleColours(QList<QColor> colours) { m_titleColours = std::move(colours); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fields, m_titles;
    QList<QColor> m_titleColours;
    report::Rows m_rows;
};

} // namespace accounts
