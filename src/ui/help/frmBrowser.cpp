/*
 * Runs the one web page window of the run, kept by FormInstance. Every way of going somewhere
 * (typed address, Home, clicked link) ends in Navigate. Navigate hands http, https, mailto and ftp
 * to the desktop, shows a generated page for a missing file, and otherwise loads the page into the
 * text browser. The address box round-trips through ShownAddress and AddressOf, so a shown address
 * can be typed back. ShowState resyncs the buttons, the box and the title after every page or
 * history change.
 */
#include "ui/help/frmBrowser.h"

#include "platform/FormInstance.h"
#include "ui/help/Help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velin {

namespace {

// Turns an HTML resource into plain text through QTextDocument and also hands back its title. An
// unreadable file gives an empty text, which no search word is found in.
QString PageText(const QString& resource, QString* title)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    if (title)
        *title = document.metaInformation(QTextDocument::DocumentTitle);
    return document.toPlainText();
}

// A page listing the game's pages that contain `word`, with the line it
// was found in.
QString SearchResults(const QString& word)
{
    QString html = QStringLiteral("<html><head><title>検索結果</title></head><body><h2>「%1」の検索結果</h2>")
                       .arg(word.toHtmlEscaped());
    int found = 0;
    const QDir pages(QStringLiteral(":/help"));
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QString title;
        const QString text = PageText(pages.filePath(name), &title);
        // Only the first case-insensitive match of each page is reported.
        const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        ++found;
        // lastIndexOf gives -1 when no newline comes before, so +1 starts at 0. For "ab\ncd word"
        // with the match at 6, the line starts at 3, and with no later newline it runs to the end.
        const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
        qsizetype lineEnd = text.indexOf(u'\n', at);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QString line = text.mid(lineStart, std::min<qsizetype>(lineEnd - lineStart, 120));
        // The link is the page name resolved against the home page: "play.html" becomes
        // qrc:/help/play.html, which Navigate then accepts.
        html += QStringLiteral("<p><a href=\"%1\">%2</a><br>%3</p>")
                    .arg(Help::HomePage().resolved(QUrl(name)).toString(), title.toHtmlEscaped(), line.toHtmlEscaped());
    }
    if (found == 0)
        html += QStringLiteral("<p>見つかりませんでした。</p>");
    return html + QStringLiteral("</body></html>");
}

QString MissingPage(const QString& address)
{
    return QStringLiteral("<html><head><title>ページが見つかりません</title></head><body>"
                          "<h2>ページが見つかりません</h2><p>%1</p></body></html>")
        .arg(address.toHtmlEscaped());
}

// Only qrc pages and existing local files count as present: qrc:/help/x.html is checked as
// ":/help/x.html". Any other scheme that reaches this is shown as missing.
bool Exists(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QFileInfo::exists(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).isFile();
    return false;
}

} // namespace

frmBrowser& BrowserForm()
{
    return FormInstance<frmBrowser>::Get();
}

frmBrowser* BrowserFormIfLoaded()
{
    return FormInstance<frmBrowser>::IfLoaded();
}

void UnloadBrowserForm()
{
    FormInstance<frmBrowser>::Unload();
}

frmBrowser::frmBrowser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("WWW ﾌﾞﾗｳｻﾞ"));

    const auto button = [this](const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    cmdBack = button("戻る(&B)", "前のページに戻ります");
    cmdForward = button("進む(&F)", "次のページに進みます");
    cmdRefresh = button("更新(&R)", "ページを読み直します");
    cmdHome = button("ホーム(&H)", "べりんのホームページを表示します");
    cmdSearch = button("検索(&S)", "アドレス欄の言葉をべりんのページから探します");
    cmdStop = button("中止(&T)", "入力中のアドレスを取り消します");
    lblAddress = new QLabel(QStringLiteral("アドレス(&D)"), this);
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    lblAddress->setBuddy(txtAddress);
    webBrowser = new QTextBrowser(this);
    webBrowser->setObjectName(QStringLiteral("webBrowser"));
    webBrowser->setAccessibleName(QStringLiteral("ページ"));
    // Links are not followed by the browser itself; they arrive through anchorClicked and go
    // through Navigate.
    webBrowser->setOpenLinks(false);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {cmdBack, cmdForward, cmdRefresh, cmdHome, cmdSearch, cmdStop})
        tools->addWidget(b);
    tools->addStretch(1);
    auto* address = new QHBoxLayout;
    address->addWidget(lblAddress);
    address->addWidget(txtAddress, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(address);
    layout->addWidget(webBrowser, 1);
    resize(680, 520);

    connect(cmdBack, &QPushButton::clicked, webBrowser, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, webBrowser, &QTextBrowser::forward);
    connect(cmdRefresh, &QPushButton::clicked, webBrowser, &QTextBrowser::reload);
    connect(cmdHome, &QPushButton::clicked, this, [this] { Navigate(Help::HomePage()); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(txtAddress, &QLineEdit::returnPressed, this, [this] { txtAddress_Enter(); });
    // Relative links are resolved against the current page first: "modes.html" clicked on
    // qrc:/help/play.html gives qrc:/help/modes.html.
    connect(webBrowser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Navigate(webBrowser->source().resolved(url)); });
    connect(webBrowser, &QTextBrowser::sourceChanged, this, [this] { ShowState(); });
    connect(webBrowser, &QTextBrowser::backwardAvailable, this, [this] { ShowState(); });
    connect(webBrowser, &QTextBrowser::forwardAvailable, this, [this] { ShowState(); });
    ShowState();
}

frmBrowser::~frmBrowser()
{
    FormInstance<frmBrowser>::Forget(this);
}

namespace {

// The game's pages are compiled in under qrc:/; the address box names them
// with the game's own name instead.
const QLatin1String kGameScheme("velin");

} // namespace

// qrc:/help/play.html is shown as velin:help/play.html: the scheme is swapped and every leading
// slash stripped. AddressOf puts one slash back.
QString frmBrowser::ShownAddress(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc")) {
        QUrl shown(url);
        shown.setScheme(kGameScheme);
        QString path = url.path();
        while (path.startsWith(u'/'))
            path.remove(0, 1);
        shown.setPath(path);
        return shown.toDisplayString();
    }
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    return url.toDisplayString();
}

// The checks run in order: scheme, absolute path, home path, bare host name. Text that matches
// none comes back empty, meaning it is a word to search.
QUrl frmBrowser::AddressOf(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QUrl();
    // At least two characters must come before the colon, so a single letter followed by a colon
    // is not read as a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch()) {
        QUrl url(text);
        if (url.scheme().compare(kGameScheme, Qt::CaseInsensitive) == 0) {
            url.setScheme(QStringLiteral("qrc"));
            url.setPath(QLatin1Char('/') + url.path());
        }
        return url;
    }
    if (text.startsWith(u'/'))
        return QUrl::fromLocalFile(text);
    // "~/notes.html" becomes the home folder followed by "/notes.html".
    if (text.startsWith(QLatin1String("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + text.mid(1));
    // A bare host name such as www.example.com.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(/\\S*)?$"));
    if (host.match(text).hasMatch())
        return QUrl(QStringLiteral("http://") + text);
    return QUrl();
}

void frmBrowser::txtAddress_Enter()
{
    const QUrl url = AddressOf(txtAddress->text());
    if (url.isEmpty())
        cmdSearch_Click();
    else
        Navigate(url);
}

void frmBrowser::Navigate(const QUrl& url)
{
    if (Help::IsExternal(url)) {
        // When the desktop took the address, the window keeps its page, and ShowState puts that
        // page's address back in the box.
        if (Help::OpenExternal(url)) {
            ShowState();
        } else {
            // The address that could not be opened stays in the box, ready
            // to be copied.
            txtAddress->setText(ShownAddress(url));
            txtAddress->selectAll();
            txtAddress->setFocus();
        }
        return;
    }
    if (!Exists(url)) {
        // The address box shows the address that was asked for, not the page still behind it.
        webBrowser->setHtml(MissingPage(ShownAddress(url)));
        txtAddress->setText(ShownAddress(url));
        return;
    }
    webBrowser->setSource(url);
    ShowState();
}

void frmBrowser::cmdSearch_Click()
{
    const QString word = txtAddress->text().trimmed();
    // Text that AddressOf reads as an address is never searched; the focus just returns to the
    // box.
    if (word.isEmpty() || !AddressOf(word).isEmpty()) {
        txtAddress->setFocus();
        return;
    }
    webBrowser->setHtml(SearchResults(word));
}

void frmBrowser::cmdStop_Click()
{
    // Pages of the game load at once; what can still be stopped is an
    // address being typed.
    ShowState();
    webBrowser->setFocus();
}

void frmBrowser::ShowState()
{
    cmdBack->setEnabled(webBrowser->isBackwardAvailable());
    cmdForward->setEnabled(webBrowser->isForwardAvailable());
    txtAddress->setText(ShownAddress(webBrowser->source()));
    const QString title = webBrowser->documentTitle();
    // A page with a title shows as "title - WWW ﾌﾞﾗｳｻﾞ"; without one, the plain caption is used.
    setWindowTitle(title.isEmpty() ? QStringLiteral("WWW ﾌﾞﾗｳｻﾞ") : title + QStringLiteral(" - WWW ﾌﾞﾗｳｻﾞ"));
}

} // namespace velin
