// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/help_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ombrevald {

HelpViewer::HelpViewer(const QString& helpDir, QWidget* parent)
    : QDialog(parent), dir_(helpDir), home_(parent) {
  setObjectName("HelpViewer");
  setWindowTitle("Ombrevald Help");
  setModal(false);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  browser_->setSearchPaths({dir_});
  auto* back = new QPushButton("&Back", this);
  back->setObjectName("BackBtn");
  auto* contents = new QPushButton("C&ontents", this);
  contents->setObjectName("ContentsBtn");
  auto* close = new QPushButton("&Close", this);
  close->setObjectName("CloseBtn");
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  back->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, [this] { OpenTopic("CONTENTS"); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  // The buttons above the page come first; Alt+Left goes back as the Back button does.
  setTabOrder(back, contents);
  setTabOrder(contents, close);
  setTabOrder(close, browser_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(640, 600);
}

void HelpViewer::OpenTopic(const QString& topic) {
  const QString file = dir_ + topic.toLower() + ".html";
  // Help opened afresh starts a history of its own: Back never leads to a page read the
  // last time the window was open.
  const bool afresh = !isVisible();
  if (QFileInfo::exists(file))
    browser_->setSource(QUrl::fromLocalFile(file));
  else
    browser_->setHtml("<h1>Help</h1><p>The help page for this topic is missing: " +
                      topic.toHtmlEscaped() + "</p>");
  if (afresh) browser_->clearHistory();
  // A help window asked for by a modal dialog must stand over it to take input.
  QWidget* host = QApplication::activeModalWidget();
  if (host == this) host = nullptr;
  if (!host) host = home_;
  if (parentWidget() != host) {
    const QRect where = geometry();
    setParent(host, Qt::Dialog);
    if (placed_) setGeometry(where);
  }
  if (!placed_ && host) {
    // The first time, over the middle of the window that asked for help.
    QRect area = host->window()->frameGeometry();
    move(area.center() - rect().center());
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

}  // namespace ombrevald
