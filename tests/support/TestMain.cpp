// Every test program: an offscreen application (screens need one), the private server stopped at
// the end (and the cluster, for the program that starts one), the Turkish locale as the program
// sets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "support/TestCluster.h"
#include "support/TestServer.h"

namespace {
class ServerEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    tolvek::test::TestCluster::stop();
    tolvek::test::TestServer::stop();
  }
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
  return RUN_ALL_TESTS();
}
