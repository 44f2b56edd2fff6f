#pragma once
// The statements of the settings import: what is read from the chosen book, and how it replaces the local
// settings (the program password, the customers, the rate, limit and discount rows, the first settings of backc).
#include "db/connection.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace shell {

// What is taken from the source, read before anything is written.
struct SourceSettings {
    QVariant password;
    QVector<QVariantList> customers;
    QVariantList rates, limits, discounts; // change, change2, change3
    QVariantList backc;
    QString sharedId; // an id two source customers hold: nothing can come over
};

// Reads the settings of the book at sourcePath, on a read-only connection; throws DbError for a file that lacks
// one of its tables or rows.
SourceSettings readSettingsSource(const QString& sourcePath);
// Replaces the settings of c by source; show gets the percent done. Throws DbError; the caller owns the
// transaction.
void writeImportedSettings(db::Connection& c, const SourceSettings& source, const std::function<void(int)>& show);

} // namespace shell
