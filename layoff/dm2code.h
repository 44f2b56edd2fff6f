#pragma once
// The lay-off data module: the queries the automatic cut of the entry form works through, all on the local file.
#include "db/dataset.h"
#include "db/kinds.h"
#include "ui/singleinstance.h"

#include <QObject>

namespace layoff {

class Tdm2c : public QObject {
    Q_OBJECT
public:
    explicit Tdm2c(const QString& localConnectionString, QObject* parent = nullptr);

    // The automatic cut of kind k (1 .. 10, layoff::kAutomaticOrder) on the local file by its keep limit in
    // change2, recorded in sentall under round; returns the kind. Throws DbError (CutRefused for a bad keep limit);
    // the kind is then as it was.
    db::BetKind CutOverLimitKind(int k, const QString& round);

    db::Dataset q1;
    db::Dataset qadd;
    db::Dataset qt3;
    db::Dataset qtest;
    db::Dataset qchange1;
    db::Dataset q;
    db::Dataset qram;
    db::Dataset qmax;
    db::Dataset qdel;

private:
    ui::SingleInstance<Tdm2c> m_instance{this};
};

// The one data module, or nullptr.
Tdm2c* dm2c();

} // namespace layoff
