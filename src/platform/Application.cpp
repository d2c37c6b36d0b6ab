#include "platform/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSessionManager>
#include <QStyleFactory>
#include <QStyleHints>

#include <algorithm>

#include "platform/qt/FocusStyle.h"
#include "platform/qt/KeysInTransit.h"
#include "platform/qt/WaylandInput.h"
#include "platform/Window.h"
#include "platform/qt/WindowSystem.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

TApplication* gCurrent = nullptr;
bool gQuitRequested = false;
int gQuitCode = 0;
bool gInMessageLoop = false;

char gArgv0[] = "zettlbox";
char* gDefaultArgv[] = {gArgv0, nullptr};
int gDefaultArgc = 1;
int* gArgc = &gDefaultArgc;
char** gArgv = gDefaultArgv;

// Applies the accelerator table to the keys of the program's windows before
// any widget or Qt shortcut sees them.
class TKeyFilter : public QObject {
 public:
  explicit TKeyFilter(TApplication& app) : App(app) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    TWindow* receiver = platform::WindowOfWidget(widget);
    if (!receiver || platform::InModal()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Button mnemonics and other Qt shortcuts do nothing in the program's
    // windows: the key comes as a plain key press instead.
    if (type == QEvent::ShortcutOverride) {
      key->accept();
      return true;
    }
    uint16_t vk = 0;
    uint8_t modifiers = 0;
    if (!platform::VirtualKeyOf(*key, vk, modifiers)) return false;
    if (App.TranslateAccelerator(receiver, vk, modifiers)) return true;
    if (vk == VK_F4 && modifiers == FALT) {
      receiver->Close();
      return true;
    }
    if (vk == VK_SPACE && modifiers == FALT && !receiver->SystemMenu().empty()) {
      if (QWidget* frame = platform::WidgetOf(receiver))
        receiver->Impl().ShowSystemMenu(frame->mapToGlobal(QPoint(0, 0)));
      return true;
    }
    // Focus never wanders between a window's controls by keyboard.
    return vk == VK_TAB;
  }

 private:
  TApplication& App;
};

// Style, font and icon belong to the window system's application object,
// which outlives most of ours; they are set again only for a new one.
void SetLookOnce() {
  const char* const marker = "zbLookSet";
  if (qApp->property(marker).toBool()) return;
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(new TFocusStyle(fusion));
  QApplication::setFont(platform::WindowControlFont());
  const QImage icon = platform::IconImage("#Programm");
  if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  qApp->setProperty(marker, true);
}

// The light look comes from the style, beneath the theme's palette; one the
// desktop set for the whole application is dropped, asked for with every
// application object. Qt gives every widget a copy of its own of a palette
// set so (and each copy its own cached button faces); the style's is shared.
void KeepProgramPalette() {
  QApplication::setPalette(QPalette());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
}

}  // namespace

struct TApplication::TImpl {
  std::string Name;
  std::unique_ptr<QApplication> OwnApp;
  std::unique_ptr<TWindow> Main;
  std::vector<TAccelerator> Table;
  std::unique_ptr<TKeyFilter> Filter;
  bool Initialised = false;
  std::vector<TWindow*> Owned;
};

namespace platform {

void DeleteOwnedWindow(TWindow* window) {
  if (TApplication* app = TApplication::Current()) {
    auto& owned = app->Impl().Owned;
    const auto found = std::find(owned.begin(), owned.end(), window);
    if (found == owned.end()) return;  // the application took it down already
    owned.erase(found);
  }
  delete window;
}

}  // namespace platform

TApplication::TApplication(std::string_view name) : App(std::make_unique<TImpl>()) {
  App->Name = std::string(name);
  if (!qApp) {
    platform::ChooseWindowSystem();
    App->OwnApp = std::make_unique<QApplication>(*gArgc, gArgv);
  }
  QApplication::setApplicationName(QString::fromStdString(App->Name));
  SetLookOnce();
  KeepProgramPalette();
  App->Filter = std::make_unique<TKeyFilter>(*this);
  qApp->installEventFilter(App->Filter.get());
  platform::StartWaylandInput(App->Filter.get());
  platform::StartKeysInTransit(App->Filter.get());
  // Ending the desktop session asks the main window's close query like its
  // close box, so the exit dialog and the save question still come.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, App->Filter.get(), [this](QSessionManager& manager) {
    TWindow* main = App->Main.get();
    if (!main || !main->IsCreated() || !manager.allowsInteraction()) return;
    if (!main->Close()) manager.cancel();
    manager.release();
  });
  gCurrent = this;
  gQuitRequested = false;
  gQuitCode = 0;
}

TApplication::~TApplication() {
  if (qApp) qApp->removeEventFilter(App->Filter.get());
  for (TWindow* window : std::exchange(App->Owned, {})) delete window;
  App->Main.reset();
  platform::StopWaylandInput();
  platform::StopKeysInTransit();
  // Windows whose deletion is still queued go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::sendPostedEvents();
  if (gCurrent == this) gCurrent = nullptr;
  App->Filter.reset();
  App->OwnApp.reset();
}

void TApplication::SetCommandLine(int& argc, char** argv) {
  gArgc = &argc;
  gArgv = argv;
}

// QApplication has taken its own options out of argv by now.
std::vector<std::string> TApplication::Arguments() const {
  if (!App->OwnApp) return {};
  return std::vector<std::string>(gArgv + std::min(*gArgc, 1), gArgv + *gArgc);
}

TApplication* TApplication::Current() { return gCurrent; }
const std::string& TApplication::Name() const { return App->Name; }

void TApplication::InitInstance() {
  App->Initialised = true;
  InitMainWindow();
  if (!App->Main) return;
  if (!App->Main->Create()) {
    Status = 1;
    return;
  }
  if (App->Main->IsCreated() && !App->Main->IsVisible()) App->Main->Show();
}

void TApplication::SetMainWindow(std::unique_ptr<TWindow> window) { App->Main = std::move(window); }
TWindow* TApplication::MainWindow() const { return App->Main.get(); }

int TApplication::Run() {
  if (!App->Initialised) InitInstance();
  if (Status != 0) return Status;
  if (!gQuitRequested) {
    gInMessageLoop = true;
    gQuitCode = QApplication::exec();
    gInMessageLoop = false;
  }
  return gQuitCode;
}

TWindow* TApplication::CreateWindow(std::unique_ptr<TWindow> window) {
  if (!window) return nullptr;
  TWindow* raw = window.release();
  raw->Impl().DeleteAfterDestroy = true;
  App->Owned.push_back(raw);
  if (!raw->Create() && !raw->IsCreated()) {
    App->Owned.pop_back();
    delete raw;
    return nullptr;
  }
  return raw;
}

void TApplication::SetAccelerators(std::span<const TAccelerator> table) {
  App->Table.assign(table.begin(), table.end());
}

std::span<const TAccelerator> TApplication::Accelerators() const { return App->Table; }

uint16_t TApplication::FindAccelerator(uint16_t vk, uint8_t modifiers) const {
  const uint8_t wanted = modifiers & (FSHIFT | FCONTROL | FALT);
  for (const TAccelerator& entry : App->Table)
    if (entry.Key == vk && entry.Modifiers == wanted) return entry.Command;
  return 0;
}

bool TApplication::TranslateAccelerator(TWindow* receiver, uint16_t vk, uint8_t modifiers) {
  if (platform::InModal()) return false;
  const uint16_t command = FindAccelerator(vk, modifiers);
  if (command == 0) return false;
  TWindow* target = App->Main.get();
  if (receiver && (receiver->AnswersCommand(command) || !target)) target = receiver;
  if (target && target->IsCreated()) target->Command(command);
  return true;
}

namespace platform {

// Outside the message loop Qt would remember the quit and end every later
// modal loop at once; the loop that has not started yet is told by the flag.
void PostQuitMessage(int code) {
  gQuitRequested = true;
  gQuitCode = code;
  if (gInMessageLoop) QCoreApplication::exit(code);
}

void ProcessPendingMessages() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace platform
