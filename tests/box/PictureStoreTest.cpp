// The pictures built into the program, as the box's windows get them: a handle per present file,
// the same one each time, 0 for a file that is not built in, and the picture when it is drawn.
#include "box/shell/PictureStore.h"

#include "platform/gfx/ImageTable.h"

#include <gtest/gtest.h>

TEST(PictureStore, BuiltInPicturesAreHandedOutByNameAndDecodedWhenDrawn)
{
    const int keptBefore = platform::gfx::ImageTable::size();
    {
        box::PictureStore store;
        const box::ImageHandle back = store.picture("mainbar_back.png");
        ASSERT_NE(back, 0);
        EXPECT_EQ(store.picture("mainbar_back.png"), back);
        EXPECT_EQ(store.picture("mainbar_back_missing.png"), 0);
        EXPECT_FALSE(platform::gfx::ImageTable::find(back).isNull());
        EXPECT_FALSE(store.bytes("mainbar_back.png").empty());
    }
    EXPECT_EQ(platform::gfx::ImageTable::size(), keptBefore) << "the store releases what it handed out";
}
