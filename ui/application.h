// SlovomolApplication: the Qt application; an error that escapes an event
// handler is shown in the standard error box and the program goes on.
#pragma once

#include <QApplication>

namespace slovomol {

class SlovomolApplication : public QApplication {
 public:
  SlovomolApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's name, desktop entry, icon, font and translations, for the
// application or a test's.
void ConfigureApplication(QApplication& application);

// Qt's own texts (file dialogs, standard buttons) in Russian, from the
// installed Qt translations; false when they are not installed.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace slovomol
