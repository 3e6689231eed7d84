// Runs a test once per store: a fresh SQLite file, and a fresh database on the throwaway
// PostgreSQL cluster (skipped, with the reason, only when PostgreSQL is not installed).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace klondike_server::testing {

enum class StoreKind { Sqlite, Postgres };

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);

class StoreFixture : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The URL of this test's empty store, as --store takes it.
    std::string url_;
    // A folder of this test's own, removed afterwards.
    std::string dir_;
};

#define KLONDIKE_BOTH_STORES(Fixture)                                                            \
    INSTANTIATE_TEST_SUITE_P(Stores, Fixture,                                                    \
                             ::testing::Values(::klondike_server::testing::StoreKind::Sqlite,    \
                                               ::klondike_server::testing::StoreKind::Postgres), \
                             ::klondike_server::testing::StoreKindName)

}  // namespace klondike_server::testing
