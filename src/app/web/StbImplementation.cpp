// The stb functions the HUD and the frame view call. On the desktop they come from Debian's stb
// library; the browser build compiles them from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
