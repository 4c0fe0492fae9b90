// All or nothing: a save that fails half-way or a process killed in the middle of saving leaves
// every committed bill whole and nothing half-written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "store_fixture.h"

namespace quotiva::testing {
namespace {

// The bill a saver writes as its n-th: its lines and note follow from n, so a reader can tell a
// whole bill from a half one.
int linesOf(int n) {
    return n % 5 + 1;
}
bool hasNote(int n) {
    return n % 2 == 0;
}
BillEntry nthBill(int n) {
    BillEntry e;
    e.number = "K" + std::to_string(n);
    e.date = "12/17/2026";
    e.shipper = "Shipper Co";
    e.consignee = "Consignee Co";
    e.billTo = "...choose a bill-to party";
    if (hasNote(n)) e.instructions = "Note of bill " + std::to_string(n);
    for (int i = 0; i < kBillLineCount; ++i) {
        e.lines[i].item = i < linesOf(n) ? "Widgets" : "...add a commodity";
        e.lines[i].quantity = std::to_string(i + 1);
        e.lines[i].weight = std::to_string(n * 10 + i);
    }
    return e;
}

// The whole database as text, to compare before and after.
std::string dump(Database& db) {
    std::string out;
    for (const char* t : {"Bills", "BLdetail", "\"BL Notes\"", "\"BL parties\"", "Commodity"}) {
        QueryRecordset r = db.query(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            out += t;
            for (int f = 0; f < r.fieldCount(); ++f) out += "|" + r.field(f).text();
            out += "\n";
        }
    }
    return out;
}

class AllOrNothing : public StoreTest {
  protected:
    void SetUp() override {
        party("Shipper Co", kRoleShipper);
        party("Consignee Co", kRoleConsignee);
        commodity("Widgets");
    }

    // Reopens the file and checks it: the engine's integrity check, every bill whole, no line or
    // note without its bill. Returns the numbers n of the bills found.
    std::vector<int> checkStore() {
        auto again = Database::open(install.file("data/q2002.mdb"));
        EXPECT_EQ(again->query("PRAGMA integrity_check").field(0).text(), "ok");
        EXPECT_EQ(again
                      ->query("SELECT count(*) FROM BLdetail WHERE \"BL ID\" NOT IN "
                              "(SELECT \"BL ID\" FROM Bills)")
                      .field(0)
                      .integer(),
                  0);
        EXPECT_EQ(again
                      ->query("SELECT count(*) FROM \"BL Notes\" WHERE \"BL ID\" NOT IN "
                              "(SELECT \"BL ID\" FROM Bills)")
                      .field(0)
                      .integer(),
                  0);
        BillStore s(*again);
        std::vector<int> found;
        for (const std::string& number : s.BillNumbers()) {
            const int n = std::stoi(number.substr(1));
            StoredBill b;
            EXPECT_TRUE(s.LoadBill(s.FindBillId(number), b));
            EXPECT_EQ(static_cast<int>(b.lines.size()), linesOf(n)) << number;
            for (std::size_t i = 0; i < b.lines.size(); ++i)
                EXPECT_EQ(b.lines[i].weight, std::to_string(n * 10 + static_cast<int>(i)))
                    << number;
            EXPECT_EQ(b.instructions, hasNote(n) ? "Note of bill " + std::to_string(n) : "")
                << number;
            found.push_back(n);
        }
        return found;
    }
};

TEST_F(AllOrNothing, ADatabaseFullHalfWayLeavesTheStoreAsItWas) {
    const BillId first = saveNew(nthBill(1));
    BillEntry big = nthBill(2);
    big.instructions = std::string(200000, 'x');  // needs pages the file may no longer have
    big.lines[0].quantity = "9";
    bool rowWritten = false;
    store.afterBillRowHook = [&](BillId) { rowWritten = true; };
    for (const bool isEdit : {false, true}) {
        SCOPED_TRACE(isEdit ? "edit" : "new");
        rowWritten = false;
        const std::string before = dump(*db);
        const long pages = db->query("PRAGMA page_count").field(0).integer();
        db->query("PRAGMA max_page_count = " + std::to_string(pages));
        const int err = ErrorNumber([&] { store.SaveBill(isEdit, first, big); });
        db->query("PRAGMA max_page_count = 1073741823");
        EXPECT_NE(err, 0);
        EXPECT_TRUE(rowWritten) << "the save failed before its bill row was written";
        EXPECT_EQ(dump(*db), before);
        EXPECT_EQ(db->transactionDepth(), 0);
    }
    // The store is usable afterwards.
    EXPECT_EQ(saveNew(nthBill(3)), first + 1);
    db.reset();
    EXPECT_EQ(checkStore(), (std::vector<int>{1, 3}));
}

// A child saves bills 1, 2, 3 ... and tells the parent through a pipe each bill that it has
// committed; the parent kills it with SIGKILL.
class Saver {
  public:
    // pauseAt: the bill at which the child stops between its bill row and its lines (0: none).
    Saver(const std::string& dbPath, int firstBill, int pauseAt) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            run(dbPath, firstBill, pauseAt, fds[1]);
            _exit(0);
        }
        close(fds[1]);
        read_ = fds[0];
    }
    ~Saver() {
        if (read_ >= 0) close(read_);
    }
    // The next message: a committed bill n (> 0), -n when the child waits inside bill n's save,
    // 0 at the end of the pipe.
    int next() {
        int v = 0;
        return ::read(read_, &v, sizeof v) == static_cast<ssize_t>(sizeof v) ? v : 0;
    }
    // Kills the child and reads what it told before dying; returns the committed bills.
    std::vector<int> kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        std::vector<int> committed;
        for (int v; (v = next()) != 0;)
            if (v > 0) committed.push_back(v);
        return committed;
    }

  private:
    static void run(const std::string& dbPath, int n, int pauseAt, int out) {
        auto db = Database::open(dbPath);
        BillStore s(*db);
        s.afterBillRowHook = [&](BillId) {
            if (n != pauseAt) return;
            const int v = -n;
            if (::write(out, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(2);
            for (;;) pause();
        };
        for (;; ++n) {
            s.SaveBill(false, 0, nthBill(n));
            if (::write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(2);
        }
    }
    pid_t pid_ = -1;
    int read_ = -1;
};

TEST_F(AllOrNothing, AKilledSaverLeavesEveryCommittedBillWholeAndNoHalfBill) {
    db.reset();  // the children write the file; this process only reads it between kills
    const std::string path = install.file("data/q2002.mdb");
    std::vector<int> committed;
    int nextBill = 1;

    // Killed between a bill row and its lines.
    {
        Saver saver(path, nextBill, nextBill + 3);
        for (int v; (v = saver.next()) > 0;) committed.push_back(v);
        const std::vector<int> more = saver.kill();
        committed.insert(committed.end(), more.begin(), more.end());
        EXPECT_EQ(committed, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(checkStore(), committed);
        nextBill = 5;
    }
    // Killed at moments drawn from a fixed seed, while it saves as fast as it can.
    std::mt19937 rng(18);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Saver saver(path, nextBill, 0);
        // Wait for a first commit, so every round kills a process that is saving.
        const int firstCommitted = saver.next();
        ASSERT_GT(firstCommitted, 0);
        committed.push_back(firstCommitted);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        const std::vector<int> more = saver.kill();
        committed.insert(committed.end(), more.begin(), more.end());
        const std::vector<int> found = checkStore();
        // Every bill it told as committed is there; a bill committed just before the kill, too
        // late to be told, may be there as well, whole.
        for (int n : committed)
            EXPECT_NE(std::find(found.begin(), found.end(), n), found.end()) << n;
        ASSERT_FALSE(found.empty());
        nextBill = found.back() + 1;
        committed = found;
    }
}

}  // namespace
}  // namespace quotiva::testing
