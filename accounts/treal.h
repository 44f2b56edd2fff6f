#pragma once
// "แสดงเลขปัจุบันที่มียอดสูงสุด": the five main kinds' numbers with the highest totals, side by side, read again
// every 61 seconds while bets come in. Each list reads only the rows it shows (more as it is scrolled down), from
// the bet summary the file keeps, so a re-read does not hold up the entry form however large the book is.
#include "accounts/livestore.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace accounts {

// One list: number and amount under the kind's titles, yellow cells.
class TopListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TopListModel(QString numberTitle, QObject* parent = nullptr);
    void setRows(QVector<TopNumber> rows);
    const QVector<TopNumber>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_title;
    QVector<TopNumber> m_rows;
};

class Treal : public QDialog {
    Q_OBJECT
public:
    explicit Treal(const db::SessionContext& session, QWidget* parent = nullptr);
    static Treal* instance() { return ui::SingleInstance<Treal>::instance(); }

    std::array<QTableView*, 5> grids{};    // DBGrid1 .. DBGrid5
    std::array<QPushButton*, 5> buttons{}; // "แสดงยอด" under each
    std::array<TopListModel*, 5> models{};
    QProgressBar* pg2 = nullptr;
    QTimer* Timer7 = nullptr;
    int tickCount() const { return m_ticks; }
    // The rows each list reads: as many as it shows, more once scrolled to its end.
    const std::array<int, 5>& rowLimits() const { return m_limits; }

    void Timer7Timer();
    // The five lists read again; a failure is said once, until a read succeeds again.
    void reread();
    // Opens the by-amount report of list i (0 .. 4) beside the entry form.
    void showReport(int i);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The rows that fit a list's view.
    int visibleRows(int i) const;
    void fitLimits();

    const db::SessionContext& m_session;
    db::FileRef m_work;
    int m_ticks = 0;
    std::array<int, 5> m_limits{};
    bool m_failed = false;
    std::optional<bool> m_summary;
    ui::SingleInstance<Treal> m_instance{this};
};

} // namespace accounts
