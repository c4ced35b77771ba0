#include "application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {

SlovomolApplication::SlovomolApplication(int& argc, char** argv) : QApplication(argc, argv) {
  ConfigureApplication(*this);
}

void ConfigureApplication(QApplication& application) {
  // No display name: Qt would append it to the title of every other window.
  QApplication::setApplicationName(kApplicationTitle);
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
    ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace slovomol
