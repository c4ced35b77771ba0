// slovomol: the desktop program; runs until the main window is closed. A file
// named on the command line (the desktop's "Open with") is loaded as the source.
#include <QCoreApplication>
#include <QTimer>

#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "application.h"
#include "errors.h"
#include "file_dialogs.h"
#include "program_files.h"

int main(int argc, char** argv) {
  slovomol::SlovomolApplication application(argc, argv);
  // The folder of the executable, or the per-user folders of an installed program.
  const slovomol::ProgramFiles files =
      slovomol::LocateProgramFiles(std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()));
  try {
    files.CreateFolders();
  } catch (const slovomol::FileOpenError&) {
    // The first save of the settings reports it.
  }
  slovomol::QtFileDialogs dialogs;
  slovomol::TForm1 form1(files, dialogs);
  form1.FormCreate();
  slovomol::TForm3 form3(form1, files, dialogs);
  form3.FormCreate();
  slovomol::TForm4 form4(files);
  form1.AttachWindows(&form3, &form4);
  form1.show();
  if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1) {
    // Inside the event loop, so that a file that can't be read gets the standard error box.
    QTimer::singleShot(0, &form1, [&form1, file = arguments[1]] { form1.LoadSource(file); });
  }
  return application.exec();
}
