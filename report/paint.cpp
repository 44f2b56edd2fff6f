// Painting the laid-out pages into a printer, a PDF file or the print preview.
#include "platform/platform.h"
#include "report/pdftext.h"
#include "report/report.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>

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

bool paint(const Document& d, QPagedPaintDevice& device, QList<QStringList>* drawn)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), d.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter p(&device);
    if (!p.isActive())
        return false;
    const double dots = device.logicalDpiX() / 25.4;
    auto px = [dots](const QRectF& mm) {
        return QRectF(mm.x() * dots, mm.y() * dots, mm.width() * dots, mm.height() * dots);
    };
    const QString family = fontFamily();
    QPen thin(Qt::black);
    thin.setWidthF(0.25 * dots);
    for (int i = 0; i < d.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        const Page& page = d.pages[i];
        if (drawn)
            drawn->append(QStringList());
        p.setPen(thin);
        p.setBrush(Qt::NoBrush);
        for (const QRectF& b : page.boxes)
            p.drawRect(px(b));
        for (const TextItem& t : page.texts) {
            if (t.text.isEmpty())
                continue;
            QFont f(family);
            f.setPointSizeF(t.style.pointSize);
            f.setBold(t.style.bold);
            f.setUnderline(t.style.underline);
            p.setFont(f);
            p.setPen(t.style.colour);
            // A little room inside a framed cell.
            p.drawText(px(t.rect.adjusted(0.8, 0, -0.8, 0)), int(t.align) | Qt::TextSingleLine, t.text);
            if (drawn)
                drawn->last().append(t.text);
        }
    }
    return p.end();
}

bool writePdf(const Document& d, const QString& path, QString* error)
{
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QList<QStringList> drawn;
    {
        QPdfWriter w(&written);
        w.setResolution(300);
        w.setTitle(d.title);
        w.setCreator(QStringLiteral("quibrel"));
        if (!paint(d, w, &drawn)) {
            if (error)
                *error = QStringLiteral("เขียนไฟล์ไม่ได้: ") + path;
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(markActualText(written.data(), drawn)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("เขียนไฟล์ไม่ได้: ") + path;
        return false;
    }
    return true;
}

namespace {

// The print preview dialog: page navigation, zoom, printer choice and printing are the dialog's own; an action of
// ours saves the report as a PDF file.
class DialogPreview : public Preview {
public:
    void show(const Document& d) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), d.orientation, QMarginsF(0, 0, 0, 0)));
        printer.setDocName(d.title);
        QPrintPreviewDialog dialog(&printer);
        dialog.setWindowTitle(d.title);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&d](QPrinter* target) { paint(d, *target); });
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            QAction* pdf = bar->addAction(QStringLiteral("PDF"));
            pdf->setToolTip(QStringLiteral("บันทึกเป็นไฟล์ PDF"));
            QObject::connect(pdf, &QAction::triggered, &dialog, [&d] {
                const QString path = platform::dialogs().saveFileName(QStringLiteral("บันทึกเป็นไฟล์ PDF"),
                                                                      QString(), QStringLiteral("PDF (*.pdf)"));
                if (path.isEmpty())
                    return;
                QString why;
                if (!writePdf(d, path, &why))
                    platform::dialogs().message(why, platform::BoxKind::Error);
            });
        }
        // After the dialog's own first fit, which would undo it; through the dialog's zoom box, so that the box shows
        // the zoom and the fit buttons let go.
        if (auto* zoom = dialog.findChild<QComboBox*>(); zoom && zoom->lineEdit())
            QTimer::singleShot(0, zoom, [zoom, percent = d.zoom] {
                zoom->lineEdit()->setText(QString::number(percent) + QLatin1Char('%'));
                emit zoom->lineEdit()->editingFinished();
            });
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
