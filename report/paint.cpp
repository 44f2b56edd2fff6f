// Painting the laid-out pages into a printer, a PDF file or the print preview.
#include "platform/platform.h"
#include "report/pdftext.h"
#include "report/previewdialog.h"
#include "report/report.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace report {

QString fontFamily()
{
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        // The Thai families of the set-up's font package, the plainest first.
        for (const char* f : {"Loma", "Garuda", "Waree", "Norasi", "Tlwg Typo"})
            if (installed.contains(QLatin1String(f)))
                return QString::fromLatin1(f);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return chosen;
}

namespace {

// The glyphs of the texts drawn so far, each placed in its cell as drawText(cell, flags, text) places it: a text
// repeated down a report (a number, an amount, a customer) is shaped once. For one painter on one device.
class TextShapes {
public:
    // The font set on the painter now.
    void useFont(const QFont& f)
    {
        m_font = int(m_fonts.indexOf(f));
        if (m_font < 0) {
            m_font = int(m_fonts.size());
            m_fonts << f;
        }
    }

    // As p.drawText(cell, flags, text).
    void draw(QPainter& p, const QRectF& cell, int flags, const QString& text)
    {
        const Key key{text, m_font, cell.width(), cell.height(), flags};
        auto at = m_shapes.find(key);
        if (at == m_shapes.end()) {
            // A report's repeated texts are few; most of its others (ids, times) come once each. A text is kept
            // the second time it is drawn.
            const size_t hash = qHash(key);
            if (!m_seen.contains(hash)) {
                if (m_seen.size() >= kSeen)
                    m_seen.clear();
                m_seen.insert(hash);
                draw(p, cell, flags, text, shape(p, cell.size(), flags, text));
                return;
            }
            if (m_shapes.size() >= kKept)
                m_shapes.clear();
            at = m_shapes.insert(key, shape(p, cell.size(), flags, text));
        }
        draw(p, cell, flags, text, *at);
    }

private:
    struct Key {
        QString text;
        int font;
        qreal width;
        qreal height;
        int flags;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.width, k.height, k.flags);
        }
    };
    // Where the line goes in the cell and what it draws.
    struct Shape {
        QList<QGlyphRun> runs;
        qreal x = 0;       // the line's left
        qreal y = 0;       // its top
        qreal boundsX = 0; // the left of its bounds, as drawText measures them
        qreal width = 0;
        qreal height = 0;
        QRectF ink; // the glyphs' outlines with a margin, from the line's origin; invalid: not known
    };

    static void draw(QPainter& p, const QRectF& cell, int flags, const QString& text, const std::optional<Shape>& s)
    {
        if (!s) {
            p.drawText(cell, flags, text);
            return;
        }
        // drawText clips to the cell a line that would reach outside it; a clip that cuts no ink is left out, as
        // it changes nothing on the page.
        const QPointF origin(cell.x() + s->x, cell.y() + s->y);
        const bool clip = !cell.contains(QRectF(cell.x() + s->boundsX, cell.y() + s->y, s->width, s->height)) &&
                          !(s->ink.isValid() && cell.contains(s->ink.translated(origin)));
        if (clip) {
            p.save();
            p.setClipRect(cell, Qt::IntersectClip);
        }
        for (const QGlyphRun& run : s->runs)
            p.drawGlyphRun(origin, run);
        if (clip)
            p.restore();
    }

    // Laid out as drawText lays out one line; nullopt for what it lays out otherwise (breaks, tabs, blanks at the
    // ends, lines over or under the text, a transformed painter, right to left), which is drawn by drawText.
    static std::optional<Shape> shape(const QPainter& p, const QSizeF& cell, int flags, const QString& text)
    {
        constexpr int kPlain = Qt::AlignHorizontal_Mask & ~(Qt::AlignJustify | Qt::AlignAbsolute);
        const QFont& font = p.font();
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace() || font.underline() ||
            font.overline() || font.strikeOut() || !p.transform().isIdentity() ||
            p.layoutDirection() == Qt::RightToLeft ||
            (flags & ~(kPlain | Qt::AlignVertical_Mask | Qt::TextSingleLine)) != 0)
            return std::nullopt;
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() == 0x9c || c == QLatin1Char('&') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                return std::nullopt;
        QTextLayout layout(text, font);
        QTextOption option;
        option.setAlignment(Qt::AlignLeft);
        option.setTextDirection(p.layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        const bool oneLine = !layout.createLine().isValid();
        layout.endLayout();
        if (!oneLine)
            return std::nullopt;
        Shape s;
        s.width = line.naturalTextWidth();
        s.height = line.ascent() + line.descent();
        if (flags & Qt::AlignBottom)
            s.y = cell.height() - s.height;
        else if (flags & Qt::AlignVCenter)
            s.y = (cell.height() - s.height) / 2;
        if (flags & Qt::AlignRight) {
            s.boundsX = cell.width() - s.width;
            s.x = cell.width() - line.horizontalAdvance();
        } else if (flags & Qt::AlignHCenter) {
            s.boundsX = (cell.width() - s.width) / 2;
            s.x = (cell.width() - line.horizontalAdvance()) / 2;
        }
        s.runs = layout.glyphRuns();
        // The outlines of emboldened glyphs are wider than the font says: theirs are not known.
        if (!font.bold()) {
            for (const QGlyphRun& run : std::as_const(s.runs)) {
                const QRawFont raw = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i)
                    s.ink |= raw.boundingRect(glyphs[i]).translated(at[i]);
            }
            if (!s.ink.isNull())
                s.ink.adjust(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
        }
        return s;
    }

    static constexpr qreal kInkMargin = 2; // device dots
    static constexpr qsizetype kSeen = 8192;
    static constexpr qsizetype kKept = 2048;
    QList<QFont> m_fonts;
    int m_font = -1;
    QSet<size_t> m_seen;
    QHash<Key, std::optional<Shape>> m_shapes;
};

void paintShaped(const Page& page, QPainter& p, double dots, QStringList* drawn, TextShapes* shapes)
{
    auto px = [dots](const QRectF& mm) {
        return QRectF(mm.x() * dots, mm.y() * dots, mm.width() * dots, mm.height() * dots);
    };
    const QString family = fontFamily();
    QPen thin(Qt::black);
    thin.setWidthF(0.25 * dots);
    p.setPen(thin);
    p.setBrush(Qt::NoBrush);
    for (const QRectF& b : page.boxes)
        p.drawRect(px(b));
    // A font and a pen are set only when the style changes: most texts of a page share one.
    std::optional<Style> current;
    for (const TextItem& t : page.texts) {
        if (t.text.isEmpty())
            continue;
        if (!current || !(*current == t.style)) {
            QFont f(family);
            f.setPointSizeF(t.style.pointSize);
            f.setBold(t.style.bold);
            f.setUnderline(t.style.underline);
            p.setFont(f);
            p.setPen(t.style.colour);
            current = t.style;
            if (shapes)
                shapes->useFont(p.font());
        }
        // A little room inside a framed cell.
        const QRectF cell = px(t.rect.adjusted(0.8, 0, -0.8, 0));
        const int flags = int(t.align) | Qt::TextSingleLine;
        if (shapes)
            shapes->draw(p, cell, flags, t.text);
        else
            p.drawText(cell, flags, t.text);
        if (drawn)
            drawn->append(t.text);
    }
}

bool paintShaped(const Document& d, QPagedPaintDevice& device, QList<QStringList>* drawn, TextShapes* shapes)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), d.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter p(&device);
    if (!p.isActive())
        return false;
    const double dots = device.logicalDpiX() / 25.4;
    for (int i = 0; i < d.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        if (drawn)
            drawn->append(QStringList());
        paintShaped(d.pages[i], p, dots, drawn ? &drawn->last() : nullptr, shapes);
    }
    return p.end();
}

} // namespace

void paintPage(const Page& page, QPainter& p, double dotsPerMm, QStringList* drawn)
{
    paintShaped(page, p, dotsPerMm, drawn, nullptr);
}

bool paint(const Document& d, QPagedPaintDevice& device, QList<QStringList>* drawn)
{
    return paintShaped(d, device, drawn, nullptr);
}

bool writePdf(const Document& d, const QString& path, QString* error)
{
    Pages pages(d);
    return writePdf(pages, path, error);
}

bool paint(Pages& pages, QPagedPaintDevice& device, const PageProgress& progress)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pages.orientation(), QMarginsF(0, 0, 0, 0)));
    QPainter p(&device);
    if (!p.isActive())
        return false;
    const double dots = device.logicalDpiX() / 25.4;
    for (int i = 0;; ++i) {
        const Page* page = pages.page(i);
        if (!page)
            break;
        if (i > 0)
            device.newPage();
        paintPage(*page, p, dots);
        if (progress && !progress(i + 1)) {
            p.end();
            return false;
        }
    }
    return p.end();
}

namespace {

// A run's pages painted into a PDF of its own, read back with each text marked; nullopt when it cannot be read.
std::optional<PdfFile> paintRun(const Document& run, TextShapes& shapes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<QStringList> drawn;
    {
        QPdfWriter w(&buffer);
        w.setResolution(300);
        w.setTitle(run.title);
        w.setCreator(QStringLiteral("quibrel"));
        if (!paintShaped(run, w, &drawn, &shapes))
            return std::nullopt;
    }
    std::optional<PdfFile> pdf = readPdf(buffer.data());
    if (pdf)
        markActualText(*pdf, drawn);
    return pdf;
}

// Painters of runs of pages side by side, each on a thread of its own: runs are given in order and taken back
// painted in the same order. Only a few runs wait to be painted, so only a few pages are in memory.
class RunPainters {
public:
    using Painted = std::optional<PdfFile>;

    explicit RunPainters(int painters)
    {
        for (int i = 0; i < painters; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    // Unpainted runs are dropped; a run being painted is finished and dropped.
    ~RunPainters()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    RunPainters(const RunPainters&) = delete;
    RunPainters& operator=(const RunPainters&) = delete;

    int given() const { return m_given; }
    void give(Document run)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back({m_given++, std::move(run)});
        }
        m_changed.notify_all();
    }
    // Takes the next run in order into out once it is painted; with orRoom, returns false as soon as another run
    // may be given instead. False too when every run given has been taken.
    bool next(bool orRoom, Painted& out)
    {
        std::unique_lock lock(m_mutex);
        // Runs painted ahead of the next in order are held too: they are bounded as well.
        m_changed.wait(lock, [&] {
            return m_taken == m_given || m_painted.contains(m_taken) ||
                   (orRoom && m_waiting.size() < kWaiting && m_given - m_taken < 2 * int(m_threads.size()));
        });
        const auto painted = m_painted.find(m_taken);
        if (painted == m_painted.end())
            return false;
        out = std::move(painted->second);
        m_painted.erase(painted);
        ++m_taken;
        return true;
    }

private:
    void work()
    {
        TextShapes shapes;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
            if (m_stop)
                return;
            auto [index, run] = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_changed.notify_all(); // room for another
            lock.unlock();
            Painted pdf = paintRun(run, shapes);
            lock.lock();
            m_painted.emplace(index, std::move(pdf));
            m_changed.notify_all();
        }
    }

    // Laying a run out takes a small part of the time painting it takes: a few runs ready keep every painter busy.
    static constexpr size_t kWaiting = 2;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<int, Document>> m_waiting;
    std::map<int, Painted> m_painted;
    int m_given = 0;
    int m_taken = 0;
    bool m_stop = false;
};

} // namespace

bool writePdf(Pages& pages, const QString& path, QString* error, const PageProgress& progress, PdfRuns runs)
{
    const QString cannot = QStringLiteral("เขียนไฟล์ไม่ได้: ") + path;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Written under its name only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(cannot);
    // One core is left to the interface.
    const int painters = runs.painters > 0 ? runs.painters : std::clamp(QThread::idealThreadCount() - 1, 1, 14);
    const int perRun = runs.pages > 0 ? runs.pages : 16;
    PdfJoin join(file);
    RunPainters painting(painters);
    // False when the run could not be read back or written.
    auto joinPainted = [&](bool orRoom) {
        RunPainters::Painted painted;
        while (painting.next(orRoom, painted))
            if (!painted || !join.add(*painted))
                return false;
        return true;
    };
    Document blank;
    blank.title = pages.title();
    blank.orientation = pages.orientation();
    blank.paper = pages.paper();
    Document run = blank;
    for (int i = 0;; ++i) {
        const Page* page = pages.page(i);
        if (page)
            run.pages.append(*page);
        // A document without pages is still one blank page.
        if (run.pages.size() == perRun || (!page && (!run.pages.isEmpty() || painting.given() == 0))) {
            if (!joinPainted(true))
                return fail(cannot);
            painting.give(std::exchange(run, blank));
        }
        if (!page)
            break;
        if (progress && !progress(i + 1))
            return fail(QString());
    }
    if (!joinPainted(false) || !join.finish() || !file.commit())
        return fail(cannot);
    return true;
}

namespace {

// The preview dialog: one page at a time, laid out as it is shown.
class DialogPreview : public Preview {
public:
    void show(const Document& d) override
    {
        Pages pages(d);
        show(pages);
    }
    void show(Pages& pages) override
    {
        PreviewDialog dialog(pages);
        dialog.exec();
    }
};

Preview* g_installed = nullptr;

} // namespace

Preview& preview()
{
    static DialogPreview dialog;
    return g_installed ? *g_installed : dialog;
}

RecordingPreview::RecordingPreview() : m_previous(g_installed) { g_installed = this; }

RecordingPreview::~RecordingPreview() { g_installed = m_previous; }

void RecordingPreview::show(const Document& d)
{
    shown.append(d);
    if (onShow)
        onShow(d);
}

} // namespace report
