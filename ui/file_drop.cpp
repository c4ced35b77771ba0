#include "file_drop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace slovomol {
namespace {

QString FirstLocalFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return QString();
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return QString();
}

// A dropped file is only read: the drop is taken as a copy, whatever the
// source proposes, so that a file manager never deletes it after a "move".
// A source that offers no copy is refused.
bool AcceptAsCopy(QDropEvent& event) {
  if (!(event.possibleActions() & Qt::CopyAction)) return false;
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

}  // namespace

FileDrop::FileDrop(QAbstractScrollArea* editor, std::function<void(const QString&)> load)
    : QObject(editor), load_(std::move(load)) {
  editor->viewport()->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (FirstLocalFile(drag->mimeData()).isEmpty()) break;
      if (!AcceptAsCopy(*drag)) drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = FirstLocalFile(drop->mimeData());
      if (file.isEmpty()) break;
      if (!AcceptAsCopy(*drop)) {
        drop->ignore();
        return true;
      }
      load_(file);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace slovomol
