#include "application.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {
namespace {

// The icon the package installs into the icon theme, else the built-in one.
QIcon ProgramIcon() {
  QIcon builtin;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    builtin.addFile(QStringLiteral(":/icons/slovomol-%1.png").arg(size), QSize(size, size));
  }
  return QIcon::fromTheme(QStringLiteral(SLOVOMOL_APP_ID), builtin);
}

}  // namespace

SlovomolApplication::SlovomolApplication(int& argc, char** argv) : QApplication(argc, argv) {
  ConfigureApplication(*this);
}

void ConfigureApplication(QApplication& application) {
  // No display name: Qt would append it to the title of every other window.
  QApplication::setApplicationName(kApplicationTitle);
  // Lets the desktop shell match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(SLOVOMOL_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setFont(WindowFont());
  InstallQtTranslations(application);
}

bool InstallQtTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool SlovomolApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, error);
    return false;
  }
}

}  // namespace slovomol
