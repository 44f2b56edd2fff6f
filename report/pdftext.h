#pragma once
// The characters behind the glyphs of a written PDF. Thai shaping draws tone marks over short consonants with
// substitute glyphs that map to private-use code points, and splits SARA AM in two, so a PDF reader would give back
// other characters than were printed. Each text the painter drew is marked with the text itself (ActualText), which
// readers use for search, copy and extraction; what the page shows is unchanged.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringList>
#include <functional>

namespace report {

// The PDF as the painter wrote it, with the n-th text block of page p marked as drawn[p][n]. A page whose text
// blocks do not match its list one to one is left as it is. Returns the PDF unchanged when it is not laid out as
// our writer lays it out (no cross-reference table, a stream it cannot read).
QByteArray markActualText(const QByteArray& pdf, const QList<QStringList>& drawn);
// The same from a PDF file to out, object by object, asking for each page's texts when its content is reached: a
// large file is never read whole. Returns the pages marked; -1 when the PDF is not laid out as our writer lays it
// out (nothing is written then), -2 when out could not be written.
int markActualText(QIODevice& pdf, QIODevice& out, const std::function<QStringList(int page)>& drawn);

} // namespace report
