// JavaScript helpers of emscripten's own library that SDL's browser audio calls. SDL is
// built from source here, not as emscripten's port, so nothing else pulls them in.
mergeInto(LibraryManager.library, {
  town_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  town_sdl_helpers: function () {},
});

// SDL gives the canvas as many pixels as the device's pixel ratio asks for. The game draws its
// picture at a fixed size (Module.townPicture, [width, height], set by the display) and scales
// it into the canvas, so canvas pixels beyond the picture's own add nothing to see, yet each
// costs a fill in every frame, which in a software renderer is most of the frame: the ratio
// SDL is told stops where the letterboxed picture has the picture's own pixels.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var picture = Module['townPicture'];
    var box = Module['canvas'] && Module['canvas'].getBoundingClientRect();
    if (!picture || !box || box.width < 1 || box.height < 1) return ratio;
    return Math.min(ratio, Math.max(picture[0] / box.width, picture[1] / box.height));
  },
});

// SDL asks whether the picture's framebuffer is complete each time it draws into it again,
// that is once a frame. In a browser that question waits for the GPU to finish everything
// drawn so far (most of a frame in a software renderer), so the page stands idle instead of
// preparing the next frame. SDL never gives a texture new storage once made, so a framebuffer
// found complete with a texture stays complete while that texture is attached: it is asked
// once per pair.
// SDL reaches the function by its address (emscripten_glCheckFramebufferStatus).
(function () {
  function checkFramebufferStatus(target) {
    var kComplete = 0x8CD5, kBinding = 0x8CA6, kColor0 = 0x8CE0, kObjectName = 0x8CD1;
    var framebuffer = GLctx.getParameter(kBinding);
    var texture = framebuffer &&
                  GLctx.getFramebufferAttachmentParameter(target, kColor0, kObjectName);
    if (texture && framebuffer.townCompleteWith === texture) return kComplete;
    var status = GLctx.checkFramebufferStatus(target);
    if (texture && status === kComplete) framebuffer.townCompleteWith = texture;
    return status;
  }
  mergeInto(LibraryManager.library, {
    glCheckFramebufferStatus__sig: 'ii',
    glCheckFramebufferStatus: checkFramebufferStatus,
    emscripten_glCheckFramebufferStatus__sig: 'ii',
    emscripten_glCheckFramebufferStatus: checkFramebufferStatus,
  });
})();
