// The canvas's backing store holds at most two device pixels per CSS pixel; on a screen of
// ratio 3 or more the browser scales it up. At ratio 3 that is 1.3 MP instead of 2.4 MP
// for the UI, the 3D view's scaling and the page's compositing, and text drawn at ratio 2
// still looks sharp at phone viewing distance. SDL sizes the canvas, and the game reads the
// ratio, through this one function.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    return Math.min((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1, 2);
  },
});
