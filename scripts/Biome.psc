Scriptname Biome extends Form Native Hidden
{A biome form (form type 160). The VelmirantePapyrusExtender plugin registers this script object
 type, so that scripts can take and pass the biomes of its natives
 (VelmirantePapyrusExtender.GetCurrentBiome). It declares nothing of its own.}
