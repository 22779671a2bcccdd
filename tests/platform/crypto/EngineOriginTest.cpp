// A program that asks for the module gets its engine from the module file, loaded on first use.
// Alone in its test program: nothing else may have asked for the engine first.
#include "platform/crypto/CryptoEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(CryptoModule, TheEngineComesFromTheModuleOnceAsked)
{
    EXPECT_EQ(dlopen(CRYPTO_MODULE_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "nothing is loaded before the first use";
    const platform::crypto::CryptoEngine* engine = platform::crypto::cryptoEngine();
    ASSERT_NE(engine, nullptr);
    Dl_info origin {};
    ASSERT_NE(dladdr(*reinterpret_cast<void* const*>(engine), &origin), 0);
    EXPECT_THAT(origin.dli_fname, testing::EndsWith("libnimdesk_crypto.so"));
    EXPECT_EQ(platform::crypto::cryptoEngine(), engine) << "loaded once";
}

} // namespace
