"""The game's placeholder sprites, drawn as small SVG files: one module per place or
group of pieces, and `common` for the shared builder, shapes and registry.

Every sprite is drawn from plain shapes (rect, circle, ellipse, line, polyline,
polygon, path) with solid fills, strokes and opacity only, because the sprites
are rasterised by SDL2_image's built-in nanosvg, which draws nothing fancier.
No text, gradients, filters or CSS.

Output:
  data/sprites/<name>.svg     one file per sprite
  data/sprites/catalogue.json name -> file, native size in pixels, pivot and,
                              for character figures, anchor points where the
                              overlays (eyes, lips, arms, dress, glasses, hat,
                              held item) go.

Adding a place: write tools/sprites/<place>.py with a `make()` that calls
`put(...)` for each of its sprites, and add the module to MODULES in __main__.py.

Run from anywhere:  python3 tools/make_sprites.py   (or python3 -m sprites from tools/)
The output is deterministic, so running it again changes nothing.
"""
