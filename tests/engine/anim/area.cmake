# Controllers are tested on objects loaded from templates.
test_uses(test_engine_anim engine_templates)
