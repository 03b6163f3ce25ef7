#pragma once

class CaptureCottonStickImg;

/// The album's picture of a finished candy: the capture canvas shows the cotton with its
/// stickers and the toys; here it also gets copies of the background, the stick, the bag and
/// the bow, and its camera frames the candy 3 : 4, as wide as the screen. Rendered once,
/// read back and handed to the album; the capture canvas is left as it was.
class CandyPhoto {
 public:
  static constexpr int kWidth = 600, kHeight = 800;
  /// UI units below the cotton's middle that the frame's middle sits, so bag and stick fit.
  static constexpr float kFrameBelowCotton = 130;

  /// After the capture's two pictures: takes the album's picture and keeps it.
  static void KeepInAlbum(CaptureCottonStickImg& capture);
};
