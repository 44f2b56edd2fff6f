#include "entry/entrymenu.h"

#include "db/dataset.h"

namespace entry {

EntryMenu readEntryMenu(const db::FileRef& file)
{
    db::Dataset q(file);
    q.open(QStringLiteral("select * from emenu"));
    EntryMenu m;
    for (int i = 0; i < 10; ++i)
        m.normalShown[i] = q.field(i).toBool();
    m.setsShown = q.field(19).toBool();
    m.headShown = q.field(20).toBool();
    m.stockShown = q.field(21).toBool();
    m.normalPageShown = q.field(29).toBool();
    // F1 .. F7 in columns 22 .. 28, F8 .. F10 in 30 .. 32.
    for (int i = 0; i < 10; ++i)
        m.captions[i] = q.text(i < 7 ? 22 + i : 23 + i);
    q.close();
    return m;
}

} // namespace entry
