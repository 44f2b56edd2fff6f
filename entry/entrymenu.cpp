/*
 * Translates the emenu row into an EntryMenu by column position, so it depends on the column order
 * EntryMenuStore delivers.
 */
#include "entry/entrymenu.h"

#include "db/dataset.h"
#include "shell/entrymenustore.h"

namespace entry {

EntryMenu readEntryMenu(const db::FileRef& file)
{
    const QVector<QVariant> f = shell::EntryMenuStore(file->connection()).row();
    EntryMenu m;
    // Past the end of the row value() gives an invalid QVariant, which reads as false.
    for (int i = 0; i < 10; ++i)
        m.normalShown[i] = f.value(i).toBool();
    m.setsShown = f.value(19).toBool();
    m.headShown = f.value(20).toBool();
    m.stockShown = f.value(21).toBool();
    m.normalPageShown = f.value(29).toBool();
    // F1 .. F7 in columns 22 .. 28, F8 .. F10 in 30 .. 32.
    for (int i = 0; i < 10; ++i)
        m.captions[i] = db::Dataset::asText(f.value(i < 7 ? 22 + i : 23 + i));
    return m;
}

} // namespace entry
