// The PostgreSQL store itself, without the service around it: a read of several statements sees
// one snapshot while writes go on, and a pool far smaller than the number of callers serves
// them all (every waiter gets a connection, none is lost or handed out twice).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "ClubHarness.h"
#include "store/PgStore.h"

namespace zagadrix::club::test {
namespace {

constexpr std::int64_t kTable = 73;

std::unique_ptr<PgStore> OpenStore(int connections) {
  std::string error;
  auto store = PgStore::Open(NewDatabase(), connections, error);
  EXPECT_TRUE(store) << error;
  return store;
}

bool AddRecord(ClubStore& store, int score) {
  Record r;
  r.gid = kTable;
  r.score = score;
  r.nick = "Pool" + std::to_string(score);
  r.country = "1-001";
  r.city = "Moscow";
  r.r07 = "M";
  r.r08 = "4.2";
  r.r09 = "#";
  r.r10 = "#";
  return store.write([&](StoreTx& tx) { return tx.insertRecord(r, "127.0.0.1", score) > 0; }).ok();
}

class PgPool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UsingPostgres()) << "run through scripts/test-postgres"; }
};

TEST_F(PgPool, AReadOfSeveralStatementsSeesOneSnapshotWhileWritesGoOn) {
  auto store = OpenStore(4);
  ASSERT_TRUE(store);
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread writer([&] {
    for (int score = 1; !stop && score < 100000; ++score) {
      if (AddRecord(*store, score)) ++written;
    }
  });
  int reads = 0, differing = 0;
  std::int64_t lastSeen = 0;
  while (written < 300 && reads < 20000) {
    std::int64_t first = -1, second = -1, best = -1;
    const Status status = store->read([&](StoreTx& tx) {
      first = tx.recordCount(kTable);
      // Time for the writer to commit between the statements.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      const auto top = tx.topRecords(kTable, 1);
      best = top.empty() ? 0 : top[0].score;
      second = tx.recordCount(kTable);
      return true;
    });
    if (!status.ok()) {
      ADD_FAILURE() << status.reason();
      break;
    }
    ++reads;
    if (first != second) ++differing;
    // Scores are written in rising order, so the best score is the count of records.
    EXPECT_EQ(best, first);
    EXPECT_GE(first, lastSeen) << "a later read saw fewer records";
    lastSeen = first;
  }
  stop = true;
  writer.join();
  EXPECT_GE(written.load(), 300);
  EXPECT_EQ(differing, 0) << "of " << reads << " reads";
}

TEST_F(PgPool, OneConnectionServesManyCallersInTurn) {
  auto store = OpenStore(1);
  ASSERT_TRUE(store);
  constexpr int kThreads = 12, kEach = 25;
  std::atomic<int> failures{0};
  auto all = std::async(std::launch::async, [&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          if (i % 5 == 0) {
            if (!AddRecord(*store, 1 + t * kEach + i)) ++failures;
          } else if (!store->read([](StoreTx& tx) { return tx.recordCount(kTable) >= 0; }).ok()) {
            ++failures;
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
  });
  if (all.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
    // The waiting threads cannot be joined: report and end the run instead of hanging.
    std::fprintf(stderr, "FAILED: callers left waiting for the connection\n");
    std::_Exit(1);
  }
  EXPECT_EQ(failures.load(), 0);
  std::int64_t count = -1;
  ASSERT_TRUE(store->read([&](StoreTx& tx) { return (count = tx.recordCount(kTable)) >= 0; }).ok());
  EXPECT_EQ(count, kThreads * kEach / 5);
}

}  // namespace
}  // namespace zagadrix::club::test
