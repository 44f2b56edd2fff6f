#pragma once
// The maker's news page web1 on the entry form, read from the address the installation stores.
#include "db/connection.h"

#include <QObject>

class QNetworkAccessManager;
class QTextBrowser;
class QWidget;

namespace entry {

class NewsPage : public QObject {
    Q_OBJECT
public:
    NewsPage(QWidget* panel, QObject* parent);

    // Fetches the page whose address localFile stores (acode.newsurl); no address, no page.
    void open(const db::FileRef& localFile);

    QTextBrowser* web1;

private:
    QNetworkAccessManager* m_net = nullptr;
};

} // namespace entry
