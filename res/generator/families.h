// One drawing function per family of the launcher's artwork. Each adds its resources to
// the set; later families may reuse pictures drawn by earlier ones.
#pragma once

#include "res/generator/artwork_set.h"

namespace artwork {

void AddBackground(ArtworkSet& set);
void AddIcon(ArtworkSet& set);
// Needs the background: the login buttons are cut from it.
void AddLoginButtons(ArtworkSet& set);
void AddTitleButtons(ArtworkSet& set);
void AddPortalButtons(ArtworkSet& set);
void AddFrame(ArtworkSet& set);
void AddChat(ArtworkSet& set);
// Needs every other family: composed pictures of the skin for looking at.
void AddPreviews(ArtworkSet& set);

}  // namespace artwork
