/*
 * Checks registry path lookup by id, both in the built-in table and in a caller's table with a
 * count, module record initialization and teardown, and that the gesture engine handles nothing.
 */
#include "TavBL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RegistryPaths, KnownIdsAndTables) {
    EXPECT_EQ(std::u16string(TavGetRegPath(TAV_REGPATH_TWITTER_ACCOUNTS)),
              u"Software\\TAV\\TavTwitter\\8.0\\TwitterAccounts");
    EXPECT_EQ(std::u16string(TavGetRegPath(TAV_REGPATH_FACEBOOK_ACCOUNTS)),
              u"Software\\TAV\\TavTwitter\\8.0\\FacebookAccounts");
    EXPECT_EQ(std::u16string(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE)),
              u"Software\\TAV\\Common\\8.0\\Language");
    // Id 16 has no entry and gives null.
    EXPECT_EQ(TavGetRegPath(16), nullptr);

    const _tagRegPathInfo table[] = {{3, u"A"}, {7, u"B"}};
    EXPECT_EQ(std::u16string(TavGetRegPath(7, table, 2)), u"B");
    // The count limits the search: with 1, only id 3 is examined.
    EXPECT_EQ(TavGetRegPath(7, table, 1), nullptr);
}

TEST(ModuleRecord, InitPublishesTheInstanceAndExitClearsIt) {
    int program = 0;
    int language = 0;
    TavModuleRecord record{};
    record.instance = &program;
    // Init copies instance into resourceInstance, Exit clears it, and a null record fails.
    EXPECT_TRUE(TavInitModule(&record));
    EXPECT_EQ(record.resourceInstance, &program);
    TavSetResourceInstance(&record, &language);
    EXPECT_EQ(record.resourceInstance, &language);
    TavExitModule(&record);
    EXPECT_EQ(record.resourceInstance, nullptr);
    EXPECT_FALSE(TavInitModule(nullptr));
}

TEST(GestureEngine, ConsumesNothing) {
    CTavGestureEngine* engine = GetGestureEngine();
    ASSERT_NE(engine, nullptr);
    LRESULT result = 0;
    // Every handler returns 0, leaving the message unconsumed.
    EXPECT_EQ(engine->OnGesture(1, 2, 3, &result), 0);
    EXPECT_EQ(engine->OnGestureNotify(1, 2, 3, &result), 0);
    EXPECT_EQ(engine->OnDestroy(1, 2, 3, &result), 0);
}

} // namespace
