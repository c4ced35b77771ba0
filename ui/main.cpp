// slovomol: the desktop program. Reads no arguments; runs until the main window is closed.
#include <QCoreApplication>

#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "application.h"
#include "file_dialogs.h"

int main(int argc, char** argv) {
  slovomol::SlovomolApplication application(argc, argv);
  // The program folder is the folder of the executable.
  const std::filesystem::path folder(QCoreApplication::applicationDirPath().toStdU16String());
  slovomol::QtFileDialogs dialogs;
  slovomol::TForm1 form1(folder, dialogs);
  form1.FormCreate();
  slovomol::TForm3 form3(form1, folder, dialogs);
  form3.FormCreate();
  slovomol::TForm4 form4(folder);
  form1.AttachWindows(&form3, &form4);
  form1.show();
  return application.exec();
}
