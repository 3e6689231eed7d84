// The per-store fixture and the environment that stops the shared cluster after the last test.
#include "StoreFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "TempPostgres.h"

namespace klondike_server::testing {

namespace {

// Gives each test its own folder and an empty store, chosen by the test's parameter. The
// PostgreSQL cluster is shared and started by the first test that needs it; only the database is
// new each time. This environment stops the cluster after all tests.
class PostgresEnvironment : public ::testing::Environment {
public:
    void TearDown() override { TempPostgres::StopShared(); }
};

// Registered during static initialisation, before main runs the tests; GoogleTest takes ownership
// of the object.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void StoreFixture::SetUp() {
    char pattern[] = "/tmp/klondike-server-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    if (GetParam() == StoreKind::Sqlite) {
        url_ = "sqlite:" + dir_ + "/leaderboards.db";
        return;
    }
    TempPostgres& pg = TempPostgres::Shared();
    if (!pg.Skipped().empty()) GTEST_SKIP() << pg.Skipped();
    ASSERT_TRUE(pg.Failed().empty()) << pg.Failed();
    url_ = pg.NewDatabase();
}

void StoreFixture::TearDown() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace klondike_server::testing
