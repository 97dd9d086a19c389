/*
 * Runs the run's one help window, kept by FormInstance: a contents list of fixed chapters beside a
 * text browser. Each list item carries its chapter's address. A click or an activation, like a
 * clicked link, Home or a page's own links, goes through Navigate. Navigate hands outside
 * addresses to the desktop, scrolls within the current page for a fragment, and otherwise loads
 * the page. ShowState then syncs Back and Forward, the list's current row and the window title
 * with the shown page.
 */
#include "ui/help/frmHelp.h"

#include "platform/DialogWindow.h"
#include "platform/FormInstance.h"
#include "ui/help/Help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velin {

namespace {

// file is a name relative to the manual's front page; title is the text the contents list shows.
struct Chapter {
    const char* file;
    const char* title;
};
// The manual's chapters, in reading order.
constexpr Chapter kChapters[] = {
    {"index.html", "はじめに"},       {"play.html", "遊び方"},         {"modes.html", "三つの解答モード"},
    {"menus.html", "メニューの説明"}, {"making.html", "問題の作り方"}, {"format.html", "問題ファイルの形式"},
};

// "play.html" resolves against qrc:/help/index.html to qrc:/help/play.html.
QUrl ChapterUrl(const Chapter& chapter)
{
    return Help::HomePage().resolved(QUrl(QString::fromLatin1(chapter.file)));
}

} // namespace

frmHelp& HelpForm()
{
    return FormInstance<frmHelp>::Get();
}

frmHelp* HelpFormIfLoaded()
{
    return FormInstance<frmHelp>::IfLoaded();
}

void UnloadHelpForm()
{
    FormInstance<frmHelp>::Unload();
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("べりんﾍﾙﾌﾟ"));

    cmdBack = new QPushButton(QStringLiteral("← 戻る(&B)"), this);
    cmdForward = new QPushButton(QStringLiteral("進む(&F) →"), this);
    cmdHome = new QPushButton(QStringLiteral("目次(&C)"), this);
    cmdClose = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lstContents = new QListWidget(this);
    lstContents->setObjectName(QStringLiteral("lstContents"));
    lstContents->setAccessibleName(QStringLiteral("目次"));
    for (const Chapter& chapter : kChapters) {
        auto* item = new QListWidgetItem(QString::fromUtf8(chapter.title), lstContents);
        // The chapter's address rides on the item under Qt::UserRole, for Navigate and for
        // ShowState's row matching.
        item->setData(Qt::UserRole, ChapterUrl(chapter));
    }
    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setAccessibleName(QStringLiteral("ヘルプの本文"));
    // Every link goes through Navigate, so that an address outside the game
    // reaches the desktop's browser instead of an empty page here.
    txtPage->setOpenLinks(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdBack);
    tools->addWidget(cmdForward);
    tools->addWidget(cmdHome);
    tools->addStretch(1);
    tools->addWidget(cmdClose);
    auto* split = new QSplitter(this);
    split->addWidget(lstContents);
    split->addWidget(txtPage);
    split->setStretchFactor(1, 1);
    // The contents start 170 pixels wide; the stretch factor gives any extra width to the page.
    split->setSizes({170, 530});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);
    resize(720, 540);

    connect(cmdBack, &QPushButton::clicked, txtPage, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, txtPage, &QTextBrowser::forward);
    connect(cmdHome, &QPushButton::clicked, this, [this] { Navigate(Help::HomePage()); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    DialogWindow::UseDialogKeys(this);
    connect(txtPage, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Navigate(txtPage->source().resolved(url)); });
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] { ShowState(); });
    connect(txtPage, &QTextBrowser::backwardAvailable, this, [this] { ShowState(); });
    connect(txtPage, &QTextBrowser::forwardAvailable, this, [this] { ShowState(); });
    // Activation covers the keyboard (Enter on an item); the clicked connection below covers a
    // single mouse click.
    connect(lstContents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Navigate(item->data(Qt::UserRole).toUrl()); });
    connect(lstContents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Navigate(item->data(Qt::UserRole).toUrl()); });
    ShowState();
}

frmHelp::~frmHelp()
{
    FormInstance<frmHelp>::Forget(this);
}

void frmHelp::Navigate(const QUrl& url)
{
    if (Help::IsExternal(url)) {
        Help::OpenExternal(url);
        return;
    }
    // Same document with a fragment, e.g. play.html#keys while play.html is shown: only a scroll,
    // no reload. The same address without a fragment is loaded again.
    if (url.adjusted(QUrl::RemoveFragment) == txtPage->source().adjusted(QUrl::RemoveFragment) &&
        !url.fragment().isEmpty()) {
        txtPage->scrollToAnchor(url.fragment());
        return;
    }
    txtPage->setSource(url);
}

void frmHelp::ShowState()
{
    cmdBack->setEnabled(txtPage->isBackwardAvailable());
    cmdForward->setEnabled(txtPage->isForwardAvailable());
    const QUrl page = txtPage->source().adjusted(QUrl::RemoveFragment);
    // The blocker silences the list's signals while its row follows the page. A page not among the
    // chapters leaves the previous row selected.
    const QSignalBlocker quiet(lstContents);
    for (int i = 0; i < lstContents->count(); ++i)
        if (lstContents->item(i)->data(Qt::UserRole).toUrl() == page)
            lstContents->setCurrentRow(i);
    const QString title = txtPage->documentTitle();
    // The caption reads "べりんﾍﾙﾌﾟ - title", or just the name for an untitled page.
    setWindowTitle(title.isEmpty() ? QStringLiteral("べりんﾍﾙﾌﾟ") : QStringLiteral("べりんﾍﾙﾌﾟ - ") + title);
}

} // namespace velin
