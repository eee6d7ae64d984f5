// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the game's help pages, opened at a topic.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ombrevald {

class HelpViewer : public QDialog {
  Q_OBJECT

 public:
  // helpDir: the folder of the help pages, one "topic.html" each.
  explicit HelpViewer(const QString& helpDir, QWidget* parent = nullptr);
  // Shows the window at a topic ("CONTENTS", "CHOOSING", ...).
  void OpenTopic(const QString& topic);

 private:
  QString dir_;
  QTextBrowser* browser_;
  QWidget* home_;
  bool placed_ = false;  // moved to its first place yet
};

}  // namespace ombrevald
