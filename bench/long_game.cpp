// SPDX-License-Identifier: GPL-3.0-or-later
// The long game: the real program on the real windows, played through thousands of inputs as
// a player would (steps, meetings, fights, game after game), each timed from the input to the
// moment every window it opened has painted and the event loop is idle. Beside it, in the
// same run, a bare dialog is shown, typed into and closed, for scale.
//
// `long_game [inputs]` (10000 unless told) prints, per kind of input, the median, the 99th
// percentile, the worst and how many took longer than a 60 Hz frame, then the ratios beside
// their goals: no input over a frame; the inputs that open a window, at the 99th percentile,
// within 1.2 x the bare dialog's show; resident memory at the end within 1.1 x of that after
// a fifth of the inputs. With LONG_GAME_PICTURES set to a folder, the screen under each kind
// of window (a message box, the exchange, a fight, the high scores...) is saved there as a PNG
// the first time it is up, to compare one build's windows with another's. With
// LONG_GAME_PHASES set to a file, each kind of input's time is split where it went (our own
// work before the first window shows, from its show to its first paint, painting, and what
// runs after; how many inputs showed two windows, how often a window's id changed), with the
// events of every input that opened a window and took over 14 ms (LONG_GAME_SLOW_MS),
// written to that file.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "sim/actions.h"
#include "sim/policy.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"

namespace ombrevald::bench {
namespace {

constexpr double kFrameMs = 16.7;

long ResidentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// What a plain Qt program shows: a dialog with a line of text, a field and a button.
class BareDialog : public QDialog {
 public:
  BareDialog() {
    setWindowTitle("Bare");
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Your name:", this));
    field = new QLineEdit(this);
    column->addWidget(field);
    column->addWidget(new QPushButton("OK", this));
    resize(320, 140);
  }
  QLineEdit* field;
};

double Now() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

QString NameOf(QObject* o) {
  if (!o) return "-";
  QString name = o->objectName();
  if (name.isEmpty()) name = o->metaObject()->className();
  if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->window())
    name = (w->window()->objectName().isEmpty() ? QString(w->window()->metaObject()->className())
                                                : w->window()->objectName()) +
           "/" + name;
  return name;
}

// What happened during the input in hand: an event delivered, from when to when, at which
// depth of delivery.
struct Happening {
  double from, to;
  int depth;
  QString what;
};

// Times every event it delivers while an input is being traced.
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (!tracing) return QApplication::notify(receiver, event);
    const double from = Now();
    const QEvent::Type type = event->type();
    ++depth_;
    const bool done = QApplication::notify(receiver, event);
    --depth_;
    const double to = Now();
    const bool window = receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow();
    const bool marked = type == QEvent::Show || type == QEvent::Hide || type == QEvent::Expose ||
                        (type == QEvent::Paint && window) || type == QEvent::UpdateRequest ||
                        type == QEvent::MouseButtonRelease || type == QEvent::PlatformSurface ||
                        type == QEvent::WinIdChange || type == QEvent::KeyPress;
    if ((marked && (window || !receiver->isWidgetType())) || to - from > 0.3)
      trace.push_back(
          {from, to, depth_, QString("%1 %2").arg(static_cast<int>(type)).arg(NameOf(receiver))});
    return done;
  }
  bool tracing = false;
  std::vector<Happening> trace;

 private:
  int depth_ = 0;
};

struct Sample {
  std::string kind;
  double ms;
  bool opened;  // the input opened a window
};

// Plays the game: chooses each input from what the window on top offers, sends it as the
// player's key or click, and times it.
class Driver : public QObject {
 public:
  // folder: where the game keeps its files, removed when the run ends.
  Driver(Program& program, int inputs, QString folder)
      : program_(program), inputs_(inputs), game_(program.game()), folder_(std::move(folder)) {
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Idle(); });
    policy_ = sim::MakePolicy("sensible");
    // The first input once the party picker is up.
    Wait();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        if (widget->isWindow()) {
          unpainted_.insert(widget);
          opened_ = true;
          if (!kind_.empty()) {
            QString name = NameOf(widget);
            if (auto* box = qobject_cast<QMessageBox*>(widget))
              name += " \"" + box->text().left(40).replace('\n', ' ') + "\"";
            shows_.emplace_back(Now(), name);
          }
        }
        break;
      case QEvent::Hide:
        if (widget->isWindow()) unpainted_.erase(widget);
        break;
      case QEvent::Paint:
        unpainted_.erase(widget->window());
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Wait() {
    QTimer::singleShot(20, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible() && unpainted_.empty())
        Next();
      else
        Wait();
    });
  }

  // The event loop has nothing left to do: the input in hand is done once every window it
  // opened has painted.
  void Idle() {
    if (kind_.empty() || !unpainted_.empty()) return;
    samples_.push_back({kind_, clock_.nsecsElapsed() / 1e6, opened_});
    Split(samples_.back().ms);
    kind_.clear();
    if (static_cast<int>(samples_.size()) == inputs_ / 5) fifthKb_ = ResidentKb();
    QTimer::singleShot(0, this, [this] { Next(); });
  }

  void Begin(const std::string& kind) {
    kind_ = kind;
    opened_ = false;
    clock_.start();
    begun_ = Now();
    shows_.clear();
    if (Timed()) {
      Timed()->trace.clear();
      Timed()->tracing = true;
    }
  }

  static TimedApplication* Timed() {
    static TimedApplication* app = qEnvironmentVariableIsSet("LONG_GAME_PHASES")
                                       ? dynamic_cast<TimedApplication*>(qApp)
                                       : nullptr;
    return app;
  }

  // Where the time of the input just done went.
  void Split(double ms) {
    if (!Timed()) return;
    Timed()->tracing = false;
    Phases p;
    p.total = ms;
    double paintEnd = 0;
    for (const Happening& h : Timed()->trace) {
      // Painting: the window system's expose of a window and the repaints it asks for.
      if (h.what.startsWith(QString::number(QEvent::Expose) + " ") ||
          h.what.startsWith(QString::number(QEvent::UpdateRequest) + " ")) {
        p.paint += h.to - h.from;
        paintEnd = std::max(paintEnd, h.to - begun_);
      }
    }
    if (!shows_.empty()) {
      p.before = shows_.front().first - begun_;
      // From the show to the start of its window's first expose.
      for (const Happening& h : Timed()->trace)
        if (h.from >= shows_.front().first &&
            h.what.startsWith(QString::number(QEvent::Expose) + " ")) {
          p.mapping = h.from - shows_.front().first;
          break;
        }
      p.windows = static_cast<int>(shows_.size());
    }
    p.after = paintEnd > 0 ? ms - paintEnd : 0;
    for (const Happening& h : Timed()->trace)
      if (h.what.startsWith(QString::number(QEvent::WinIdChange) + " ")) ++p.made;
    phases_[kind_].push_back(p);
    static const double slowMs = qEnvironmentVariableIsSet("LONG_GAME_SLOW_MS")
                                     ? qEnvironmentVariable("LONG_GAME_SLOW_MS").toDouble()
                                     : 14.0;
    if (ms > slowMs && !shows_.empty()) {
      QString line = QString("%1 %2 ms:").arg(QString::fromStdString(kind_)).arg(ms, 0, 'f', 2);
      for (const auto& [at, name] : shows_)
        line += QString(" [show %1 at %2]").arg(name).arg(at - begun_, 0, 'f', 2);
      slow_ << line;
      for (const Happening& h : Timed()->trace)
        slow_ << QString("  %1 %2 +%3 %4")
                     .arg(h.from - begun_, 7, 'f', 2)
                     .arg(h.to - begun_, 7, 'f', 2)
                     .arg(h.depth)
                     .arg(h.what);
    }
  }

  void WritePhases() {
    if (!Timed()) return;
    QFile out(qEnvironmentVariable("LONG_GAME_PHASES"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    auto median = [](std::vector<double> v) {
      if (v.empty()) return 0.0;
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    out.write(QString("%1 %2 %3 %4 %5 %6 %7 %8 made\n")
                  .arg("input", -34)
                  .arg("count", 6)
                  .arg("total", 7)
                  .arg("before", 7)
                  .arg("mapping", 7)
                  .arg("paint", 7)
                  .arg("after", 7)
                  .arg("2 windows", 9)
                  .toUtf8());
    for (const auto& [kind, all] : phases_) {
      // The inputs that opened a window, apart from those that did not.
      for (const bool opened : {true, false}) {
        std::vector<double> total, before, mapping, paint, after;
        int two = 0, made = 0;
        for (const Phases& p : all) {
          if ((p.windows > 0) != opened) continue;
          total.push_back(p.total);
          before.push_back(p.before);
          mapping.push_back(p.mapping);
          paint.push_back(p.paint);
          after.push_back(p.after);
          two += p.windows > 1;
          made += p.made;
        }
        if (total.empty()) continue;
        out.write(QString("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                      .arg(QString::fromStdString(kind) + (opened ? " (opens)" : ""), -34)
                      .arg(total.size(), 6)
                      .arg(median(total), 7, 'f', 2)
                      .arg(median(before), 7, 'f', 2)
                      .arg(median(mapping), 7, 'f', 2)
                      .arg(median(paint), 7, 'f', 2)
                      .arg(median(after), 7, 'f', 2)
                      .arg(two, 9)
                      .arg(made)
                      .toUtf8());
      }
    }
    out.write(
        "\nEvery input over 14 ms (from, to in ms after the input, depth, event type, "
        "receiver):\n");
    out.write(slow_.join('\n').toUtf8());
    out.write("\n");
  }

  void Click(QAbstractButton* button, const std::string& kind) {
    Begin(kind);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  void Key(QWidget* to, Qt::Key key, const std::string& kind) {
    Begin(kind);
    QTest::keyClick(to, key);
  }

  template <typename T = QAbstractButton>
  static T* Enabled(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(name);
    return w && w->isEnabled() && w->isVisible() ? w : nullptr;
  }

  void Next() {
    if (played_ >= inputs_) return Finish();
    ++played_;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      // Every so often, on the main window, the bare dialog shows, takes a key and closes.
      if (played_ % 50 == 0 || bareStep_ > 0) return Bare();
      return OnMap();
    }
    const QString name = modal->objectName();
    // The first few of each kind of box and of each window's inputs: a box shown again
    // must look as the first, a window redrawn after an input as one drawn afresh.
    if (auto* box = qobject_cast<QMessageBox*>(modal))
      Picture(*modal, QString("%1-%2")
                          .arg(box->button(QMessageBox::Yes) ? "question" : "message")
                          .arg(shown_[box->button(QMessageBox::Yes) ? "?" : "!"]++ % 4));
    else
      Picture(*modal, QString("%1-%2").arg(name).arg(shown_[name]++ % 8));
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return Answer(*box);
    if (name == "PickParty") return Picking(*modal);
    if (name == "Exchange") return Meeting(*modal);
    if (name == "Fight") return Fighting(*modal);
    if (name == "ScoreBox") {
      if (auto* ok = Enabled(modal, "OKButton")) return Click(ok, "high scores: OK");
    }
    // Anything else the player never meant to open is closed.
    Key(modal, Qt::Key_Escape, "other window: Escape");
  }

  // Where a window stands at each input, and the screen under it the first time a window
  // of its name is up.
  void Picture(QWidget& window, const QString& name) {
    static const QString folder = qEnvironmentVariable("LONG_GAME_PICTURES");
    if (folder.isEmpty()) return;
    QFile where(folder + "/where.txt");
    if (where.open(QIODevice::Append | QIODevice::Text))
      where.write(QString("%1 %2,%3\n")
                      .arg(window.objectName().isEmpty() ? "box" : window.objectName())
                      .arg(window.geometry().x())
                      .arg(window.geometry().y())
                      .toUtf8());
    if (!pictured_.insert(name).second) return;
    // The window manager frames the window and the server draws it in its own time.
    QTest::qWait(300);
    const QRect at(window.mapToGlobal(QPoint(0, 0)), window.size());
    window.screen()
        ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
        .save(folder + "/" + name + ".png");
  }

  void OnMap() {
    exchangeInputs_ = 0;
    std::vector<sim::Action> offered;
    for (const sim::Action& a : sim::Available(game_, sim::Where::Main))
      if (a.key && (a.act == sim::Act::Step || a.act == sim::Act::Up || a.act == sim::Act::Down))
        offered.push_back(a);
    QWidget* map = program_.MotherWindow()->MapGrid()->viewport();
    if (offered.empty()) return Key(map, Qt::Key_Right, "step");
    const sim::Action& a = offered[policy_->Choose(game_, sim::Where::Main, offered, rng_)];
    static constexpr Qt::Key kSteps[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    switch (a.act) {
      case sim::Act::Up:
        return Key(map, Qt::Key_PageUp, "stairs up");
      case sim::Act::Down:
        return Key(map, Qt::Key_PageDown, "stairs down");
      default:
        return Key(map, kSteps[a.a & 3], "step");
    }
  }

  void Answer(QMessageBox& box) {
    // Every question is answered Yes: the party leaves when it heads home, spares the
    // Sorcerer, goes with points left, and plays again.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
      const sim::Question q = sim::QuestionOf(box.text().toStdString());
      const char* kind = q == sim::Question::PlayAgain   ? "question: play again"
                         : q == sim::Question::LeaveCave ? "question: leave the cave"
                                                         : "question: other";
      return Click(yes, kind);
    }
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) return Click(ok, "message box: OK");
    Key(&box, Qt::Key_Escape, "message box: Escape");
  }

  void Picking(QWidget& picker) {
    auto* types = picker.findChild<QListWidget*>("CritterTS");
    auto* party = picker.findChild<QListWidget*>("PickListB");
    if (pickStep_ == 0 && party && party->count() < 3 && types && types->count() > 0) {
      // A type chosen from the tabs, then added.
      pickStep_ = 1;
      const int row = Below(types->count());
      Begin("picker: choose a type");
      QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                        types->visualItemRect(types->item(row)).center());
      return;
    }
    if (auto* take = Enabled(&picker, "TakeSB"); take && pickStep_ == 1) {
      pickStep_ = 0;
      return Click(take, "picker: add");
    }
    pickStep_ = 0;
    if (auto* done = Enabled(&picker, "DoneBtn")) return Click(done, "picker: play");
    if (auto* take = Enabled(&picker, "TakeSB")) return Click(take, "picker: add");
    Key(&picker, Qt::Key_Escape, "picker: Escape");
  }

  void Meeting(QWidget& exchange) {
    ++exchangeInputs_;
    auto* fight = Enabled(&exchange, "FightBtn");
    auto* greet = Enabled(&exchange, "GreetBtn");
    auto* withdraw = Enabled(&exchange, "BackupBtn");
    auto* take = Enabled(&exchange, "TakeSB");
    auto* done = Enabled(&exchange, "DoneBtn");
    if (exchangeInputs_ < 8 && (fight || greet)) {
      const int roll = Below(10);
      if (fight && (roll < 5 || !greet)) return Click(fight, "exchange: attack");
      if (greet && roll < 8) return Click(greet, "exchange: greet");
      if (withdraw) return Click(withdraw, "exchange: withdraw");
      if (greet) return Click(greet, "exchange: greet");
    }
    if (take && exchangeInputs_ < 8) return Click(take, "exchange: take");
    if (done) return Click(done, "exchange: done");
    if (withdraw) return Click(withdraw, "exchange: withdraw");
    if (fight) return Click(fight, "exchange: attack");
    Key(&exchange, Qt::Key_Escape, "exchange: Escape");
  }

  void Fighting(QWidget& fight) {
    auto* go = Enabled(&fight, "FightBtn");
    auto* formUp = Enabled(&fight, "ReformBtn");
    auto* exit = Enabled(&fight, "ExitBtn");
    const int roll = Below(10);
    if (formUp && roll == 0) return Click(formUp, "fight: form up");
    if (exit && (roll == 1 || !go)) return Click(exit, "fight: exit");
    if (go) return Click(go, "fight: go");
    if (exit) return Click(exit, "fight: exit");
    Key(&fight, Qt::Key_Escape, "fight: Escape");
  }

  void Bare() {
    switch (bareStep_) {
      case 0:
        bareStep_ = 1;
        Begin("bare dialog: show");
        bare_.show();
        return;
      case 1:
        bareStep_ = 2;
        bare_.activateWindow();
        return Key(bare_.field, Qt::Key_A, "bare dialog: type");
      default:
        bareStep_ = 0;
        Begin("bare dialog: close");
        bare_.hide();
        return;
    }
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(choices_); }

  void Finish() {
    const long endKb = ResidentKb();
    std::map<std::string, std::vector<double>> byKind;
    std::vector<double> opening;
    int over = 0, games = 0;
    for (const Sample& s : samples_) {
      byKind[s.kind].push_back(s.ms);
      if (s.opened && s.kind.rfind("bare", 0) != 0) opening.push_back(s.ms);
      if (s.ms > kFrameMs && s.kind.rfind("bare", 0) != 0) ++over;
      if (s.kind == "question: play again") ++games;
    }
    auto percentile = [](std::vector<double> v, double p) {
      if (v.empty()) return 0.0;
      std::sort(v.begin(), v.end());
      return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
    };
    std::printf("%-34s %7s %9s %9s %9s %6s\n", "input", "count", "median ms", "p99 ms", "worst ms",
                "> 16.7");
    auto row = [&](const std::string& kind, const std::vector<double>& v) {
      const int slow = static_cast<int>(
          std::count_if(v.begin(), v.end(), [](double ms) { return ms > kFrameMs; }));
      std::printf("%-34s %7zu %9.2f %9.2f %9.2f %6d\n", kind.c_str(), v.size(), percentile(v, 0.5),
                  percentile(v, 0.99), percentile(v, 1.0), slow);
    };
    for (const auto& [kind, v] : byKind) row(kind, v);
    row("(every input that opens a window)", opening);
    std::printf(
        "(%zu inputs, %d games played again, resident memory %ld kB after %d inputs, %ld kB "
        "at the end)\n",
        samples_.size(), games, fifthKb_, inputs_ / 5, endKb);
    const double bareShow = percentile(byKind["bare dialog: show"], 0.99);
    std::printf("RATIO long game, inputs over a 16.7 ms frame: %d inputs, goal <= 0 inputs %s\n",
                over, over == 0 ? "met" : "NOT MET");
    if (bareShow > 0 && !opening.empty()) {
      const double r = percentile(opening, 0.99) / bareShow;
      std::printf(
          "RATIO long game, 99th percentile of the inputs that open a window, against the bare "
          "dialog's show: %.3f x, goal <= 1.20 x %s\n",
          r, r <= 1.2 ? "met" : "NOT MET");
    }
    if (fifthKb_ > 0 && endKb > 0) {
      const double r = static_cast<double>(endKb) / static_cast<double>(fifthKb_);
      std::printf(
          "RATIO long game, resident memory after %d inputs against after %d: %.3f x, goal "
          "<= 1.10 x %s\n",
          inputs_, inputs_ / 5, r, r <= 1.1 ? "met" : "NOT MET");
    }
    std::fflush(stdout);
    WritePhases();
    // Whatever dialogs are open are left as they are: the run ends here.
    QDir(folder_).removeRecursively();
    std::_Exit(0);
  }

  Program& program_;
  const int inputs_;
  Game& game_;
  const QString folder_;
  std::unique_ptr<sim::Policy> policy_;
  sim::Rng rng_{20};
  std::mt19937 choices_{20};
  BareDialog bare_;
  int bareStep_ = 0;
  int pickStep_ = 0;
  int exchangeInputs_ = 0;
  int played_ = 0;
  long fifthKb_ = -1;
  std::set<QWidget*> unpainted_;
  std::set<QString> pictured_;
  std::map<QString, int> shown_;  // how often each kind of window was on top
  std::string kind_;              // the input being timed; empty between inputs
  bool opened_ = false;
  QElapsedTimer clock_;
  std::vector<Sample> samples_;
  // Where the time of each input went, with LONG_GAME_PHASES.
  struct Phases {
    double total = 0, before = 0, mapping = 0, paint = 0, after = 0;
    int windows = 0;  // how many windows the input showed
    int made = 0;     // how often a window's id changed, as it does when a window is made
  };
  double begun_ = 0;
  std::vector<std::pair<double, QString>> shows_;  // the windows shown by the input in hand
  std::map<std::string, std::vector<Phases>> phases_;
  QStringList slow_;
};

}  // namespace
}  // namespace ombrevald::bench

int main(int argc, char** argv) {
  ombrevald::bench::TimedApplication app(argc, argv);
  const int inputs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
  // The game in a folder of its own, so that its cave.ini and kept expedition start empty.
  QTemporaryDir dir;
  dir.setAutoRemove(false);  // the driver removes it as the run ends
  QFile::copy(ombrevald::ProgramDirectory() + "denizens.dat", dir.path() + "/denizens.dat");
  QDir().mkpath(dir.path() + "/help");
  ombrevald::Program program(dir.path(), 20);
  if (!program.Start()) return 1;
  ombrevald::bench::Driver driver(program, inputs, dir.path());
  QTimer::singleShot(0, program.MotherWindow(), [&program] { program.StartFirstGame(); });
  return QApplication::exec();
}
