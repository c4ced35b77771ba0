// Loads a file dropped on an editor, as its load button would; other drops
// (dragged text) keep the editor's own handling.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAbstractScrollArea;

namespace slovomol {

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Watches the editor's viewport, where drops arrive; load gets the first dropped local file.
  FileDrop(QAbstractScrollArea* editor, std::function<void(const QString&)> load);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> load_;
};

}  // namespace slovomol
