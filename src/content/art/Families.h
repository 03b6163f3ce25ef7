#pragma once
// One function per family of sprites; each adds its sprites to the catalogue.
#include "content/art/SpriteList.h"

namespace art {
void AddShapes(SpriteList& list);      // shape_*, shape_magic_*, shape_icon_*
void AddCotton(SpriteList& list);      // cotton_white_*, cotton_magic_*, sugar
void AddSticks(SpriteList& list);      // stick_*
void AddFlavors(SpriteList& list);     // flavor_jar and flavor_cream/label/text_*
void AddPearls(SpriteList& list);      // pearl_*
void AddFruitCakes(SpriteList& list);  // fruitcake_*
void AddHeartFlowers(SpriteList& list);  // heartflower_*
void AddBags(SpriteList& list);        // bag_*
void AddBows(SpriteList& list);        // bow_*
void AddToys(SpriteList& list);        // toy_*
void AddBackgrounds(SpriteList& list);  // background_*, splash_bg, home_bg, gameplay_bg
void AddMachine(SpriteList& list);     // machine_*
void AddButtons(SpriteList& list);     // btn_*, mark_off, group icons, bars, slots
void AddNoThanks(SpriteList& list);    // btn_no_thanks
void AddGrownUp(SpriteList& list);     // gate_*: the grown-ups' gate
void AddNoVideo(SpriteList& list);     // video_sleeping: no video just now
void AddAlbum(SpriteList& list);       // album_*: the shelf of the child's candies
void AddStage(SpriteList& list);       // curtains, pop-ups, stars, tiles, coin, logo, progress, lock
void AddGift(SpriteList& list);        // day_tile_open, gift_lid: the daily gift opening
void AddEffects(SpriteList& list);     // particles, vignette, glow, tools, bite mask, wrapping, hand, white
void AddAppIcon(SpriteList& list);     // app_icon_<size>: the desktop icon

/// Everything drawn, in manifest order.
SpriteList AllSprites();
/// Strip-sized copies of the decoration strip's items (background_thumb_N, ...), listed
/// after the picture each copies; false if one of those pictures is not in the list.
bool AddThumbnails(SpriteList& list);
}  // namespace art
