// The implementations of stb_image (pictures of the UI) and stb_truetype (texts), which the desktop takes
// from the machine's libstb.
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>
