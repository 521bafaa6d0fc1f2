// A private three-node cluster of MariaDB servers on 127.0.0.1 for one test program: each node its
// own data directory, SQL port, group-communication port and state-transfer ports in a temporary
// folder; started once and stopped when the program ends. A node can be killed and started again,
// as a server lost mid-day and brought back.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <stdexcept>

#include "data/Connection.h"

namespace tolvek::test {

// The cluster cannot run on this machine for a reason outside the program (no cluster library,
// no rsync); tests skip with its text.
class ClusterUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TestCluster {
 public:
  static constexpr int kNodes = 3;

  // The running cluster; starts it on first use. Throws ClusterUnavailable, or runtime_error with
  // the failing node's error log.
  static TestCluster& instance();
  static void stop();

  // The built-in login on node `node` (0, 1 or 2), granted everything.
  ConnectionSettings settings(int node, const QString& database = {}) const;
  int port(int node) const { return nodes_[node].sqlPort; }

  // Ends the node's server at once, as a power cut would: no shutdown, no goodbye to the others.
  void kill(int node);
  // Starts a killed node again; returns when it has rejoined and caught up.
  void restart(int node);
  bool running(int node) const;

  // Waits until every node is in the cluster, synced, and has applied every change it received.
  void settle();

  // The node's error log, for failure messages.
  QString errorLog(int node) const;

  ~TestCluster();

 private:
  struct Node {
    QString dir;
    int sqlPort = 0;
    int groupPort = 0;
    int istPort = 0;
    int sstPort = 0;
    std::unique_ptr<QProcess> process;
  };

  TestCluster();
  void start();
  void launch(int node, bool bootstrap);
  void waitReady(int node);
  QString clusterAddress() const;

  std::unique_ptr<QTemporaryDir> dir_;
  std::array<Node, kNodes> nodes_;
  bool root_ = false;
};

}  // namespace tolvek::test
