// tolvek-cli entry: a headless application (fonts for PDF output need a GUI application object,
// never a display; every other command goes without one).
#include <malloc.h>
#include <signal.h>

#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/Cli.h"
#include "data/CheckedOutput.h"

namespace {

// Standard error carries the tool's own messages only, which scripts read: Qt's notes (a runtime
// directory it made up under root or cron, a missing font) are dropped. A fatal one is still
// said, since the process ends on it.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) return;
  const QByteArray line = text.toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// Only the printed listing draws with fonts. Loading the platform plugin and the font
// configuration costs more than a small report's whole work, so the rest start without them.
bool drawsWithFonts(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--format=pdf" ||
        (a == "--format" && i + 1 < argc && std::string_view(argv[i + 1]) == "pdf")) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The PDF writer builds every page in buffers that grow and are freed again: handing that
  // memory back to the system after each page and faulting it in anew took more time than the
  // drawing. The peak stays what it was; a run of the tool is short.
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
  qInstallMessageHandler(qtMessage);
  // A reader gone away (| head) makes the write fail with EPIPE, which is reported with exit
  // status 1, instead of ending the process unseen.
  ::signal(SIGPIPE, SIG_IGN);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QCoreApplication> app =
      drawsWithFonts(argc, argv) ? std::make_unique<QGuiApplication>(argc, argv)
                                 : std::make_unique<QCoreApplication>(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  tolvek::CheckedOutput standardOutput = tolvek::CheckedOutput::standardOutput();
  QTextStream out(&standardOutput);
  QTextStream err(stderr);
  QTextStream in(stdin);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  int status = tolvek::cli::run(args, {out, err, in});
  out.flush();
  // A report's own output failing was already said by the command; this catches the rest.
  if (standardOutput.failed() && status == tolvek::cli::Done) {
    err << standardOutput.errorString() << "\n";
    status = tolvek::cli::Refused;
  }
  err.flush();
  return status;
}
