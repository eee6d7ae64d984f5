// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/game_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QSinglePointEvent>
#include <QWindow>
#include <optional>

#include "game/base/frontend.h"

namespace ombrevald {

namespace {

// Where the application last saw the pointer, as long as it is over one of its windows:
// forgotten as it leaves a window, for the window it goes to may be one a modal window
// keeps from hearing of it.
class PointerSeen : public QObject {
 public:
  static const std::optional<QPoint>& At() { return Watch().at_; }
  // Watches from now on, for the life of the application.
  static PointerSeen& Watch() {
    static QPointer<PointerSeen> seen;
    if (!seen) {
      seen = new PointerSeen(qApp);
      qApp->installEventFilter(seen);
    }
    return *seen;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Enter:
        if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event))
          at_ = pointer->globalPosition().toPoint();
        break;
      case QEvent::Leave:
        if (watched->isWindowType()) at_.reset();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  using QObject::QObject;
  std::optional<QPoint> at_;
};

// While a modal window hides: once Qt has taken it off its modal windows, which unblocks the
// window below, the window is no longer taken for a modal one by what follows, the hiding of
// its window in the window system; it is modal again once hidden.
class ModalityDropped : public QObject {
 public:
  explicit ModalityDropped(QWindow* window) : window_(window), modality_(window->modality()) {
    qApp->installEventFilter(this);
  }
  ModalityDropped(const ModalityDropped&) = delete;
  ModalityDropped& operator=(const ModalityDropped&) = delete;
  ~ModalityDropped() override {
    qApp->removeEventFilter(this);
    if (window_) window_->setModality(modality_);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::WindowUnblocked && window_ && !window_->isVisible())
      window_->setModality(Qt::NonModal);
    return false;
  }

 private:
  QPointer<QWindow> window_;
  Qt::WindowModality modality_;
};

}  // namespace

void HideModal(QWidget& window) {
  const std::optional<QPoint>& pointer = PointerSeen::At();
  QWindow* handle = window.windowHandle();
  if (!handle || !handle->isModal() || !window.isVisible() || !pointer ||
      !window.frameGeometry().contains(*pointer)) {
    window.hide();
    return;
  }
  const ModalityDropped dropped(handle);
  window.hide();
}

GameDialog::GameDialog(QWidget* parent, Escape escape, Place place)
    : QDialog(parent), escape_(escape), place_(place) {
  // The pointer is watched from the first dialog on.
  PointerSeen::Watch();
}

int GameDialog::Execute() {
  FormShow();
  if (place_ == Place::ScreenCentre)
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - rect().center());
  return exec();
}

void GameDialog::CloseWith(int result) {
  if (isVisible()) done(result);
}

void GameDialog::done(int result) {
  // Hidden, not closed: a closed dialog's window goes, and the window system makes and
  // maps it anew at the next opening, which costs nearly a frame.
  setResult(result);
  HideModal(*this);
  if (result == Accepted) emit accepted();
  if (result == Rejected) emit rejected();
  emit finished(result);
}

void GameDialog::reject() {
  if (escape_ == Escape::Cancels) CloseWith(mrCancel);
}

void TakeTheKeys(QWidget& window) {
  // A window hidden and shown again before the window system gave the keys to another one
  // never lost them there, and Qt hears of no window taking them: it is made the active one
  // as a new window is once the window system gives it the keys.
  if (window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle() &&
      QApplication::activeWindow() != &window) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
  }
}

void GameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) TakeTheKeys(*this);
}

void GameDialog::closeEvent(QCloseEvent* event) {
  if (escape_ == Escape::Ignored)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

}  // namespace ombrevald
