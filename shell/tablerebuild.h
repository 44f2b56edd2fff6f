#pragma once
// "ปรับปรุงตารางข้อมูล": the current book compacted. Every kind's bet rows in tball become one row per number holding
// that number's total, under the marker "ปรับปรุงตาราง"; the kept tables (h3cut ..) hold the totals afterwards;
// tballcus is not touched. The whole rebuild is one transaction on the local file.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <functional>

class QProgressBar;
class QTimer;

namespace shell {

class Tmain;

// The marker of the rows the rebuild writes.
inline const QString RebuildMarker = QStringLiteral("ปรับปรุงตาราง");

// The rebuild on c, inside the caller's transaction when one is open. After each kind, in the order h3, t3, l3, h2,
// l2, t2, h1, l1, h4, h5, done(place) is called with the kind's place in that order (1 .. 10). Throws DbError.
void rebuildBook(db::Connection& c, const std::function<void(int place)>& done = {});

class Tupdateform : public QWidget {
    Q_OBJECT
public:
    // The rebuild of the local file the connection string names.
    explicit Tupdateform(const QString& localConnectionString, QWidget* parent = nullptr);

    QProgressBar* pg1 = nullptr;
    QTimer* Timer1 = nullptr; // 4,000 ms; the rebuild runs in its first tick

    void Timer1Timer();

private:
    void FormCreate(const QString& localConnectionString);

    db::FileRef m_local;
    ui::SingleInstance<Tupdateform> m_instance{this};
};

// The main menu's command: the safety copy U of the local file, then the window on main's local file (none when the
// copy failed).
void showTableRebuild(Tmain& main);

} // namespace shell
