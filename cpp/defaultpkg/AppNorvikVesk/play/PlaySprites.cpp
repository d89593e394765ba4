/*
 * Holds the replaceable function that draws play-screen sprites, initially drawSprite.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"

#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

PlaySpriteDrawer& playSpriteDrawer() {
    static PlaySpriteDrawer drawer = &drawSprite;
    return drawer;
}
