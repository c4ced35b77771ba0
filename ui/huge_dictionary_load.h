// HugeDictionaryLoad: reads and indexes bigfuckdic.txt on a worker thread, so
// that the window keeps painting and taking input meanwhile.
//
// Threads: every member is called on the user-interface thread, and the
// finished callback runs there too. The destructor waits for the workers.
#pragma once

#include <QObject>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "working_dictionary.h"

namespace slovomol {

class HugeDictionaryLoad : public QObject {
  Q_OBJECT

 public:
  // The loaded dictionary, or the error that ended the load.
  using Finished = std::function<void(std::shared_ptr<const DictionaryView>, std::exception_ptr)>;

  explicit HugeDictionaryLoad(QObject* parent = nullptr);
  ~HugeDictionaryLoad() override;

  // Starts a load; one still running is forgotten, its result dropped.
  void Start(std::filesystem::path file, Finished finished);
  // Forgets the running load, if any.
  void Forget();
  // Lets the message loop run until the running load has finished or is forgotten.
  void Wait();

 signals:
  // The running load has finished or was forgotten.
  void Ended();

 private:
  void Deliver(unsigned generation, std::shared_ptr<const DictionaryView> view, std::exception_ptr error);

  std::map<unsigned, std::jthread> workers_;
  unsigned generation_ = 0;
  bool running_ = false;
  Finished finished_;
};

}  // namespace slovomol
