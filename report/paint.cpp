// Painting the laid-out pages into a printer, a PDF file or the print preview.
#include "platform/platform.h"
#include "report/pdftext.h"
#include "report/previewdialog.h"
#include "report/report.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <optional>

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

void paintPage(const Page& page, QPainter& p, double dotsPerMm, QStringList* drawn)
{
    const double dots = dotsPerMm;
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
        }
        // A little room inside a framed cell.
        p.drawText(px(t.rect.adjusted(0.8, 0, -0.8, 0)), int(t.align) | Qt::TextSingleLine, t.text);
        if (drawn)
            drawn->append(t.text);
    }
}

bool paint(const Document& d, QPagedPaintDevice& device, QList<QStringList>* drawn)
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
        paintPage(d.pages[i], p, dots, drawn ? &drawn->last() : nullptr);
    }
    return p.end();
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

// The texts a page draws, in the order painted.
QStringList drawnTexts(const Page& page)
{
    QStringList out;
    for (const TextItem& t : page.texts)
        if (!t.text.isEmpty())
            out << t.text;
    return out;
}

} // namespace

bool writePdf(Pages& pages, const QString& path, QString* error, const PageProgress& progress)
{
    const QString cannot = QStringLiteral("เขียนไฟล์ไม่ได้: ") + path;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The painter's file first, beside the target; the marked copy goes under the target's name when complete.
    QTemporaryFile raw(QFileInfo(path).absolutePath() + QStringLiteral("/.quibrel-pdf-XXXXXX"));
    if (!raw.open())
        return fail(cannot);
    bool stopped = false;
    {
        QPdfWriter w(&raw);
        w.setResolution(300);
        w.setTitle(pages.title());
        w.setCreator(QStringLiteral("quibrel"));
        const PageProgress told = [&](int done) {
            if (progress && !progress(done)) {
                stopped = true;
                return false;
            }
            return true;
        };
        if (!paint(pages, w, told) && !stopped)
            return fail(cannot);
    }
    if (stopped)
        return fail(QString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(cannot);
    raw.seek(0);
    const int marked = markActualText(raw, file, [&pages](int page) {
        const Page* p = pages.page(page);
        return p ? drawnTexts(*p) : QStringList();
    });
    if (marked == -1) {
        // Not as our writer lays a file out: written as painted.
        raw.seek(0);
        while (!raw.atEnd())
            if (file.write(raw.read(1 << 20)) < 0)
                return fail(cannot);
    }
    if (marked == -2 || !file.commit())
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
