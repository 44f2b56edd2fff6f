/*
 * Creates the news browser on the given panel and, when open is called, fetches the stored address
 * in the background and shows the answer as HTML.
 */
#include "entry/newspage.h"

#include "db/settings.h"
#include "entry/formutil.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>
#include <QUrl>

namespace entry {

NewsPage::NewsPage(QWidget* panel, QObject* parent) : QObject(parent)
{
    web1 = make<QTextBrowser>(panel, "web1", 652, 600, 384, 82);
    web1->setOpenLinks(false);
}

void NewsPage::open(const db::FileRef& localFile)
{
    QString address;
    ui::ignoreFailure("no news page without its address", [&] { address = db::Settings(localFile).newsAddress(); });
    const QUrl url(address);
    // A failed read leaves the address empty, so both cases end here and the browser keeps its
    // content.
    if (!url.isValid() || url.isEmpty())
        return;
    if (!m_net)
        m_net = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_net->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // The reply is still delivering its signal, so its deletion waits for the event loop.
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            web1->setHtml(QString::fromUtf8(reply->readAll()));
    });
}

} // namespace entry
