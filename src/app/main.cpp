// Start-up: the splash, every screen created once, the main window, the event loop. An error that
// escapes any handler is shown by the general error report and the program goes on.
#include <QApplication>
#include <QLocale>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "app/screens/TMainForm.h"
#include "app/screens/TSplashForm.h"
#include "ui/RealUi.h"
#include "ui/TurkishQt.h"

namespace {

class TolvekApplication : public QApplication {
 public:
  using QApplication::QApplication;
  tolvek::Ui* ui = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    const bool ran =
        ui == nullptr
            ? (handled = QApplication::notify(receiver, event), true)
            : tolvek::reportErrors(*ui, [&] { handled = QApplication::notify(receiver, event); });
    return ran ? handled : true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  TolvekApplication app(argc, argv);
  // No display name: the toolkit would add it to every caption, and the captions are the
  // program's own ("H A T A", "Tolvek 11 - 14.06.30").
  QApplication::setApplicationName(QStringLiteral("Tolvek"));
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  // The toolkit's own dialogs (files, printers, preview) speak Turkish too.
  tolvek::installQtTurkish();

  tolvek::TSplashForm splash;
  splash.showNow();

  tolvek::RealUi ui;
  app.ui = &ui;
  tolvek::TDM dm;
  tolvek::Program program(dm, ui);
  program.splash = &splash;
  program.mainForm->show();
  const int status = QApplication::exec();
  app.ui = nullptr;
  return status;
}
